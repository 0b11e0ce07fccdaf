// The program symbol: a green tile with a page and a red "PDF" band, drawn at any size.
#pragma once

class QPainter;
class QRectF;

// Draws the symbol into a square; the width of rect sets its size.
void DrawSymbol(QPainter& painter, const QRectF& rect);
