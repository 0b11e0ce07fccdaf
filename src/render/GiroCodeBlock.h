// The payment QR code with its caption, placed in the right column of the page: beside the
// payment rows or under the amount due.
#pragma once

#include "render/PageFrame.h"
#include "render/girocode/QrMatrix.h"

// Draws the code with its square's top (quiet zone included) at `top` and its modules' right edge
// on the right margin; the caption stands left of the code on the level of its last module row,
// or at `captionFloor` where that is lower. Returns the position below code and caption.
double DrawGiroCode(TPageFrame& frame, const TQrMatrix& code, double top, double captionFloor);
