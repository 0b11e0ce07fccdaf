#include <algorithm>

#include "base/AsciiText.h"
#include "render/InvoiceBlocks.h"
#include "render/RenderText.h"
#include "render/SellerCountry.h"

namespace {

void DrawFooterColumn(TPageFrame& frame, const std::vector<std::string>& lines, double x)
{
    // The third column starts 54 mm before the right edge; its lines end there, not 2 mm beyond.
    const double maxWidth = std::min(56.0, kRightEdge - x);
    for (size_t k = 0; k < lines.size(); ++k)
        frame.Text(x, 278 + 3.2 * static_cast<double>(k), frame.FitWidth(lines[k], maxWidth));
}

std::string Prefixed(const std::string& prefix, const std::string& value)
{
    return value.empty() ? std::string() : prefix + value;
}

}  // namespace

void DrawFooters(TPageFrame& frame, const TXInvoice& inv)
{
    const TXParty& seller = inv.Seller;
    std::vector<std::string> column1 =
        NonEmptyTrimmed({PartyDisplayName(seller), seller.Address.Line1, seller.Address.Line2,
                         ZipCity(seller.Address), ForeignCountryName(seller.Address.Country)});
    // A fifth line would sit on the product line at 292 mm; the two address lines share one then.
    if (column1.size() > 4)
        column1 = NonEmptyTrimmed({column1[0], JoinNonEmpty({seller.Address.Line1, seller.Address.Line2}, ", "),
                                   column1[3], column1[4]});
    const std::vector<std::string> column2 = NonEmptyTrimmed(
        {Prefixed("Ansprechpartner: ", seller.ContactName), Prefixed("Telefon: ", seller.ContactPhone),
         Prefixed("E-Mail: ", seller.ContactMail),
         SameIgnoringAsciiCase(seller.EndpointId, seller.ContactMail) ? std::string()
                                                                      : Prefixed("E-Rechnung: ", seller.EndpointId)});
    const std::vector<std::string> column3 =
        NonEmptyTrimmed({Prefixed("USt-IdNr.: ", seller.VatId), Prefixed("Steuernummer: ", seller.TaxNo),
                         Prefixed("Register: ", seller.LegalId), seller.LegalInfo});
    const std::string productLine = "ZUGFeRD-Rechnung (Factur-X, Profil " + FacturXLevel(inv.CustomizationId) +
                                    ") \u00B7 erzeugt aus X-Rechnung mit Vellumo \u00B7 Orvanta IT Quenhausen GmbH";

    const int pageCount = frame.PageCount();
    for (int i = 0; i < pageCount; ++i) {
        frame.SelectPage(i);
        frame.Stroke(82, 159, 53);
        frame.Rule(kLeftEdge, 274, kRightEdge, 274, 0.3);
        frame.UseFont(false, 7);
        frame.InkMuted();
        DrawFooterColumn(frame, column1, 20);
        DrawFooterColumn(frame, column2, 78);
        DrawFooterColumn(frame, column3, 136);
        frame.UseFont(false, 6.5);
        frame.Text(kLeftEdge, 292, productLine);
        frame.UseFont(true, 7);
        frame.TextRight(kRightEdge, 292, "Seite " + std::to_string(i + 1) + " von " + std::to_string(pageCount));
    }
}
