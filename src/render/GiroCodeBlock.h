// The payment QR code with its caption under the amount due, where the payment rows stand
// beside the totals.
#pragma once

#include "render/PageFrame.h"
#include "render/girocode/QrMatrix.h"

// The code under the amount due: its square's top (quiet zone included) at `top`, its modules'
// right edge on the right margin, the caption close left of it on the level of its last module
// row. Returns the position below code and caption.
double DrawGiroCodeUnderTotals(TPageFrame& frame, const TQrMatrix& code, double top);
