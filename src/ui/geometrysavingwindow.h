#pragma once

#include <QMainWindow>

class WindowGeometryStore;

// A main window that reopens where it stood and at the size it had, by its title.
// Subclasses put their opening and closing work in afterFirstShow() and beforeClose(), which
// run after the geometry was restored or saved.
class GeometrySavingWindow : public QMainWindow
{
    Q_OBJECT

public:
    // Without records (`store` null) the window opens at its layout's place and saves nothing.
    explicit GeometrySavingWindow(WindowGeometryStore *store, QWidget *parent = nullptr);

protected:
    virtual void afterFirstShow() {}
    virtual void beforeClose() {}

    // Applies this window's record, or adds one with the present geometry.
    void restoreSavedGeometry();
    // Stores the present geometry in this window's record and writes the file.
    void saveGeometryRecord();

    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    QRect usableGeometry(const QRect &saved) const;

    WindowGeometryStore *m_store;
    bool m_opened = false;
};
