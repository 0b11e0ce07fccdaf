// The rounded, outlined area of the main window that invites the user to drop invoices on it
// and opens the file dialog when clicked.
#pragma once

#include <QColor>
#include <QWidget>

class DropZone : public QWidget {
    Q_OBJECT
public:
    explicit DropZone(QWidget* parent = nullptr);

    void SetLook(const QColor& fill, const QColor& outline, bool dashed);

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QColor FFill;
    QColor FOutline;
    bool FDashed = true;
    bool FPressed = false;
};
