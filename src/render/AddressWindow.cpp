#include <algorithm>

#include "base/AsciiText.h"
#include "model/CodeLists.h"
#include "render/InvoiceBlocks.h"
#include "render/RenderText.h"
#include "render/Utf8Text.h"

double DrawAddressWindow(TPageFrame& frame, const TXInvoice& inv)
{
    const TXParty& seller = inv.Seller;
    const TXParty& buyer = inv.Buyer;

    // Shortened to the length of its underline, so that it never reaches the data column.
    frame.UseFont(false, 7);
    const std::string returnAddress = frame.FitWidth(
        JoinNonEmpty({PartyDisplayName(seller), seller.Address.Line1, ZipCity(seller.Address)}, " \u00B7 "), 85);
    frame.InkMuted();
    frame.Text(kLeftEdge, 47, returnAddress);
    frame.Stroke(160, 160, 160);
    frame.Rule(kLeftEdge, 48, kLeftEdge + std::min(frame.TextWidth(returnAddress), 85.0), 48, 0.15);
    frame.InkText();

    double addressY = 54;
    // An address line wider than the window column wraps, so it never reaches the data column.
    const auto addressLine = [&](const std::string& text, bool bold) {
        if (TrimText(text).empty())
            return;
        frame.UseFont(bold, 10);
        for (const std::string& line : frame.WrapLines(text, 95)) {
            frame.Text(kLeftEdge, addressY, line);
            addressY += 4.7;
        }
    };

    const std::string buyerName = PartyDisplayName(buyer);
    addressLine(buyerName, true);
    if (!buyer.TradingName.empty() && !SameIgnoringAsciiCase(buyer.TradingName, buyerName))
        addressLine(buyer.TradingName, false);
    if (!buyer.ContactName.empty())
        addressLine("z. Hd. " + buyer.ContactName, false);
    addressLine(buyer.Address.Line1, false);
    addressLine(buyer.Address.Line2, false);
    addressLine(buyer.Address.Line3, false);
    addressLine(ZipCity(buyer.Address), false);
    if (!buyer.Address.Country.empty() && !SameIgnoringAsciiCase(buyer.Address.Country, seller.Address.Country))
        addressLine(DisplayUpper(CountryName(buyer.Address.Country)), false);
    return addressY;
}
