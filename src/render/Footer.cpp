#include <algorithm>

#include "base/AsciiText.h"
#include "render/InvoiceBlocks.h"
#include "render/RenderText.h"
#include "render/SellerCountry.h"

namespace {

void DrawFooterColumn(TPageFrame& frame, const std::vector<std::string>& lines, double x, double firstLine)
{
    // The third column starts 54 mm before the right edge; its lines end there, not 2 mm beyond.
    const double maxWidth = std::min(56.0, kRightEdge - x);
    for (size_t k = 0; k < lines.size(); ++k)
        frame.Text(x, firstLine + 3.2 * static_cast<double>(k), frame.FitWidth(lines[k], maxWidth));
}

std::string Prefixed(const std::string& prefix, const std::string& value)
{
    return value.empty() ? std::string() : prefix + value;
}

struct TFooterColumns {
    std::vector<std::string> Column1;
    std::vector<std::string> Column2;
    std::vector<std::string> Column3;

    size_t Rows() const { return std::max({Column1.size(), Column2.size(), Column3.size()}); }
};

TFooterColumns FooterColumns(const TXInvoice& inv)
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
    return {column1, column2, column3};
}

// The columns' rows lie above the product line at 292 mm; four rows fit under the rule at 274 mm.
double TopFor(size_t rows)
{
    return 274 - 3.2 * static_cast<double>(rows > 4 ? rows - 4 : 0);
}

}  // namespace

double FooterTop(const TXInvoice& inv)
{
    return TopFor(FooterColumns(inv).Rows());
}

void DrawFooters(TPageFrame& frame, const TXInvoice& inv)
{
    const TFooterColumns columns = FooterColumns(inv);
    const double top = TopFor(columns.Rows());
    const std::string productLine = "ZUGFeRD-Rechnung (Factur-X, Profil " + FacturXLevel(inv.CustomizationId) +
                                    ") \u00B7 erzeugt aus X-Rechnung mit Vellumo \u00B7 Orvanta IT Quenhausen GmbH";

    const int pageCount = frame.PageCount();
    for (int i = 0; i < pageCount; ++i) {
        frame.SelectPage(i);
        frame.Stroke(82, 159, 53);
        frame.Rule(kLeftEdge, top, kRightEdge, top, 0.3);
        frame.UseFont(false, 7);
        frame.InkMuted();
        DrawFooterColumn(frame, columns.Column1, 20, top + 4);
        DrawFooterColumn(frame, columns.Column2, 78, top + 4);
        DrawFooterColumn(frame, columns.Column3, 136, top + 4);
        frame.UseFont(false, 6.5);
        frame.Text(kLeftEdge, 292, productLine);
        frame.UseFont(true, 7);
        frame.TextRight(kRightEdge, 292, "Seite " + std::to_string(i + 1) + " von " + std::to_string(pageCount));
    }
}
