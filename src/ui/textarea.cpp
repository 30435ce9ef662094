#include "ui/textarea.h"

#include <QMimeData>

#include <algorithm>

TextArea::TextArea(QWidget *parent)
    : QsciScintilla(parent)
{}

QByteArray TextArea::fromMimeData(const QMimeData *source, bool &rectangular) const
{
    if (!isUtf8() && source->hasText()) {
        const QString text = source->text();
        if (std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() > 0xFF; })) {
            // Called from a const method of Scintilla's: tell the editor once the event is over.
            QMetaObject::invokeMethod(const_cast<TextArea *>(this), &TextArea::textRefused,
                                      Qt::QueuedConnection);
            rectangular = false;
            return QByteArray();
        }
    }
    return QsciScintilla::fromMimeData(source, rectangular);
}
