// The payment QR code of an invoice, ready to draw, or nothing with the reason in the debug log.
#pragma once

#include <optional>

#include "model/Invoice.h"
#include "render/girocode/QrMatrix.h"

std::optional<TQrMatrix> GiroCodeFor(const TXInvoice& inv);
