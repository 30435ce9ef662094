#pragma once

#include <QObject>
#include <QStringList>
#include <QUrl>

#include <functional>

class QAbstractItemView;
class QDropEvent;

// Lets a list take themes dropped on it from a file manager. Every drag over the list is
// answered here: one that `themesIn` finds no themes in is refused, the cursor saying so.
class ThemeDropTarget : public QObject
{
    Q_OBJECT

public:
    // The themes among the dropped items, or none when the drop is to be refused.
    using ThemeFilter = std::function<QStringList(const QList<QUrl> &urls)>;

    ThemeDropTarget(QAbstractItemView *list, ThemeFilter themesIn);

Q_SIGNALS:
    // Sent once the drop is over, so the install may ask questions without keeping the
    // dragging application waiting.
    void themesDropped(const QStringList &themes);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QStringList take(QDropEvent *event) const;

    ThemeFilter m_themesIn;
};
