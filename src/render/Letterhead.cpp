#include "render/InvoiceBlocks.h"
#include "render/RenderText.h"
#include "render/SellerCountry.h"
#include "render/Utf8Text.h"

void DrawLetterhead(TPageFrame& frame, const TXInvoice& inv)
{
    const char* const wideDot = "  \u00B7  ";
    const TXParty& seller = inv.Seller;

    frame.UseFont(true, 15);
    frame.InkText();
    frame.Text(kLeftEdge, 20, PartyDisplayName(seller));
    const double nameEnd = kLeftEdge + frame.TextWidth(PartyDisplayName(seller));
    frame.UseFont(false, 8.5);
    frame.InkMuted();
    frame.Text(kLeftEdge, 25,
               JoinNonEmpty({seller.Address.Line1, seller.Address.Line2, ZipCity(seller.Address),
                             ForeignCountryName(seller.Address.Country)},
                            wideDot));
    frame.Text(kLeftEdge, 29,
               JoinNonEmpty({seller.ContactPhone.empty() ? "" : "Tel. " + seller.ContactPhone, seller.ContactMail},
                            wideDot));

    // A long document type beside a long seller name would run into it; the title then
    // gets smaller until both fit on the line, but never below 11 pt.
    const std::string title = DisplayUpper(inv.DocTypeText());
    double titleSize = 18;
    frame.UseFont(true, titleSize);
    while (titleSize > 11 && kRightEdge - frame.TextWidth(title) < nameEnd + 6) {
        titleSize -= 0.5;
        frame.UseFont(true, titleSize);
    }
    frame.InkAccent();
    frame.TextRight(kRightEdge, 20.5, title);
    frame.Stroke(82, 159, 53);
    frame.Rule(kLeftEdge, 32, kRightEdge, 32, 0.4);
}
