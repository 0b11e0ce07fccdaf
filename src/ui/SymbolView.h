// A small area of a window that shows the program symbol, drawn afresh in the current colours.
#pragma once

#include <QWidget>

class SymbolView : public QWidget {
    Q_OBJECT
public:
    explicit SymbolView(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
