#include <algorithm>

#include "render/InvoiceBlocks.h"
#include "render/RenderText.h"
#include "render/SellerCountry.h"
#include "base/Utf8Text.h"

void DrawLetterhead(TPageFrame& frame, const TXInvoice& inv)
{
    const char* const wideDot = "  \u00B7  ";
    const TXParty& seller = inv.Seller;
    const std::string name = PartyDisplayName(seller);

    // The title keeps its room on the right, giving way down to 12 pt only for a long name; the
    // name wraps beside it (at 12 pt where 15 pt would take more than two lines) and the
    // letterhead grows downwards with it.
    const std::string title = DisplayUpper(inv.DocTypeText());
    frame.UseFont(true, 15);
    const double nameWidth = frame.TextWidth(name);
    double titleSize = 18;
    frame.UseFont(true, titleSize);
    while (titleSize > 12 && kRightEdge - frame.TextWidth(title) - 6 - kLeftEdge < std::min(nameWidth, 95.0)) {
        titleSize -= 0.5;
        frame.UseFont(true, titleSize);
    }
    const double nameRoom = kRightEdge - frame.TextWidth(title) - 6 - kLeftEdge;
    frame.InkAccent();
    frame.TextRight(kRightEdge, 20.5, title);

    double nameSize = 15;
    frame.UseFont(true, nameSize);
    std::vector<std::string> nameLines = frame.WrapLines(name, nameRoom);
    if (nameLines.size() > 2) {
        nameSize = 12;
        frame.UseFont(true, nameSize);
        nameLines = frame.WrapLines(name, nameRoom);
    }
    // Three lines hold any real company name; beyond that the footer carries the name whole.
    if (nameLines.size() > 3) {
        nameLines[2] = frame.FitWidth(nameLines[2] + " " + nameLines[3], nameRoom);
        nameLines.resize(3);
    }
    frame.InkText();
    double y = 20;
    for (const std::string& line : nameLines) {
        frame.Text(kLeftEdge, y, line);
        y += TPageFrame::LineHeight(nameSize);
    }
    const double grown = std::max(0.0, y - TPageFrame::LineHeight(nameSize) - 20);

    frame.UseFont(false, 8.5);
    frame.InkMuted();
    frame.Text(kLeftEdge, 25 + grown,
               JoinNonEmpty({seller.Address.Line1, seller.Address.Line2, ZipCity(seller.Address),
                             ForeignCountryName(seller.Address.Country)},
                            wideDot));
    frame.Text(
        kLeftEdge, 29 + grown,
        JoinNonEmpty({seller.ContactPhone.empty() ? "" : "Tel. " + seller.ContactPhone, seller.ContactMail}, wideDot));
    frame.Stroke(82, 159, 53);
    frame.Rule(kLeftEdge, 32 + grown, kRightEdge, 32 + grown, 0.4);
}
