// A one-line label that cuts its text off with an ellipsis when it does not fit; text()
// still returns the whole text.
#pragma once

#include <QLabel>

class TElidedLabel : public QLabel {
    Q_OBJECT

public:
    explicit TElidedLabel(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    QSize minimumSizeHint() const override;
};
