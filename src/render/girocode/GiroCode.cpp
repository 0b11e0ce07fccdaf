/*
 * Turns an invoice into a QR matrix through its payment text, logging why no code results.
 */
#include "render/girocode/GiroCode.h"

#include "base/DebugLog.h"
#include "render/girocode/GiroCodePayload.h"

std::optional<TQrMatrix> GiroCodeFor(const TXInvoice& inv)
{
    const TGiroCodePayload payload = BuildGiroCodePayload(inv);
    // Reason can be set beside a non-empty text, for a left-out BIC, so it is logged before the
    // empty check.
    if (!payload.Reason.empty())
        DebugLog("GiroCode " + inv.Number + ": " + payload.Reason);
    if (payload.Text.empty())
        return std::nullopt;
    std::optional<TQrMatrix> matrix = EncodeQrBytes(payload.Text);
    if (!matrix)
        DebugLog("GiroCode " + inv.Number + ": QR-Kodierung fehlgeschlagen");
    return matrix;
}
