#pragma once

#include <QMainWindow>

class WindowGeometryStore;

// A main window that reopens where it stood and at the size it had, by its title.
// Subclasses put their opening and closing work in Open() and Close(), which run after
// the geometry was restored or saved.
class smartWindow : public QMainWindow
{
    Q_OBJECT

public:
    // Without records (`specs` null) the window opens at its layout's place and saves nothing.
    explicit smartWindow(WindowGeometryStore *specs, QWidget *parent = nullptr);

protected:
    virtual void Open() {}
    virtual void Close() {}

    // Applies this window's record, or adds one with the present geometry.
    void getMySpecs();
    // Stores the present geometry in this window's record and writes the file.
    void saveMySpecs();

    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    QRect usableGeometry(const QRect &saved) const;

    WindowGeometryStore *m_specs;
    bool m_opened = false;
};
