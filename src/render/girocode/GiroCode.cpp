#include "render/girocode/GiroCode.h"

#include "base/DebugLog.h"
#include "render/girocode/GiroCodePayload.h"

#include <string>

std::optional<TQrMatrix> GiroCodeFor(const TXInvoice& inv)
{
    const TGiroCodePayload payload = BuildGiroCodePayload(inv);
    if (!payload.Reason.empty())
        DebugLog("GiroCode " + inv.Number + ": " + payload.Reason);
    if (payload.Text.empty())
        return std::nullopt;
    // The page layout measures the payment block in several forms before it draws one; the
    // last code of this thread is kept so the symbol is encoded once per invoice.
    thread_local std::string lastText;
    thread_local std::optional<TQrMatrix> lastMatrix;
    if (payload.Text != lastText || !lastMatrix) {
        lastMatrix = EncodeQrBytes(payload.Text);
        lastText = payload.Text;
        if (!lastMatrix)
            DebugLog("GiroCode " + inv.Number + ": QR-Kodierung fehlgeschlagen");
    }
    return lastMatrix;
}
