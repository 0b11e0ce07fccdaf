#include <algorithm>

#include "base/AsciiText.h"
#include "model/CodeLists.h"
#include "render/InvoiceBlocks.h"
#include "render/RenderText.h"
#include "base/Utf8Text.h"

namespace {

// DIN 5008 form B, the usual DL window envelope: the address field starts 20 mm from the left and
// 45 mm from the top and is 85 × 45 mm; its upper 17.7 mm hold the return line, the lower 27.3 mm
// up to nine lines of the recipient's address.
constexpr double kWindowWidth = 85;
constexpr double kReturnLineBaseline = 60.5;
constexpr double kRecipientTop = 62.7;
constexpr double kRecipientHeight = 27.3;

// Fold marks for the two folds of a DL letter and the punch mark, short and light at the left edge.
void DrawFoldMarks(TPageFrame& frame)
{
    frame.Stroke(180, 180, 180);
    frame.Rule(4, 105, 9, 105, 0.2);
    frame.Rule(4, 210, 9, 210, 0.2);
    frame.Rule(4, 148.5, 11, 148.5, 0.2);
}

}  // namespace

double DrawAddressWindow(TPageFrame& frame, const TXInvoice& inv)
{
    const TXParty& seller = inv.Seller;
    const TXParty& buyer = inv.Buyer;
    DrawFoldMarks(frame);

    // Whole where it fits the window's width, shortened only where it does not.
    frame.UseFont(false, 7);
    const std::string returnAddress = frame.FitWidth(
        JoinNonEmpty({PartyDisplayName(seller), seller.Address.Line1, ZipCity(seller.Address)}, " \u00B7 "),
        kWindowWidth);
    frame.InkMuted();
    frame.Text(kLeftEdge, kReturnLineBaseline, returnAddress);
    frame.Stroke(160, 160, 160);
    frame.Rule(kLeftEdge, kReturnLineBaseline + 1, kLeftEdge + std::min(frame.TextWidth(returnAddress), kWindowWidth),
               kReturnLineBaseline + 1, 0.15);
    frame.InkText();

    struct TAddressLine {
        std::string Text;
        bool Bold;
    };
    std::vector<TAddressLine> parts;
    const auto part = [&](const std::string& text, bool bold) {
        if (!TrimText(text).empty())
            parts.push_back({text, bold});
    };
    const std::string buyerName = PartyDisplayName(buyer);
    part(buyerName, true);
    if (!buyer.TradingName.empty() && !SameIgnoringAsciiCase(buyer.TradingName, buyerName))
        part(buyer.TradingName, false);
    if (!buyer.ContactName.empty())
        part("z. Hd. " + buyer.ContactName, false);
    part(buyer.Address.Line1, false);
    part(buyer.Address.Line2, false);
    part(buyer.Address.Line3, false);
    part(ZipCity(buyer.Address), false);
    if (!buyer.Address.Country.empty() && !SameIgnoringAsciiCase(buyer.Address.Country, seller.Address.Country))
        part(DisplayUpper(CountryName(buyer.Address.Country)), false);

    // Lines wrap at the window's width; a long address gets a smaller size and pitch so that it
    // stays in the window (nine lines at the least size).
    const auto pitchOf = [](double size) { return std::min(4.7, TPageFrame::LineHeight(size) * 1.09); };
    double size = 10;
    std::vector<std::pair<std::string, bool>> lines;
    for (;;) {
        lines.clear();
        for (const TAddressLine& p : parts) {
            frame.UseFont(p.Bold, size);
            for (const std::string& line : frame.WrapLines(p.Text, kWindowWidth))
                lines.emplace_back(line, p.Bold);
        }
        if (size <= 6.5 || static_cast<double>(lines.size()) * pitchOf(size) <= kRecipientHeight)
            break;
        size -= 0.5;
    }
    const double pitch =
        std::min(pitchOf(size), kRecipientHeight / static_cast<double>(std::max<size_t>(lines.size(), 1)));
    double addressY = kRecipientTop + TPageFrame::LineHeight(size) * 0.85;
    for (const auto& [text, bold] : lines) {
        frame.UseFont(bold, size);
        frame.Text(kLeftEdge, addressY, text);
        addressY += pitch;
    }
    return addressY;
}
