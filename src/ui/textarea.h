#pragma once

#include <Qsci/qsciscintilla.h>

// The editor's text widget. It holds a file's own bytes; in 8-bit mode (a Latin-1 file)
// a pasted or dropped text with characters the file cannot hold is refused rather than
// let in with question marks in their place.
class TextArea : public QsciScintilla
{
    Q_OBJECT

public:
    explicit TextArea(QWidget *parent = nullptr);

Q_SIGNALS:
    // Text was refused because the buffer's character set cannot hold it.
    void textRefused();

protected:
    QByteArray fromMimeData(const QMimeData *source, bool &rectangular) const override;
};
