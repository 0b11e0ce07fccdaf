/*
 * Draws the same footer onto every page once the body is finished. DrawFooters builds three
 * columns of seller data and a product line once, then visits each page and draws a rule at 274
 * mm, the three columns through DrawFooterColumn, the product line and a "Seite i von n" counter
 * at 292 mm. Column 1 holds name and address, column 2 the contact data and column 3 the tax and
 * register data, with empty values dropped. It must run after all pages exist, because the page
 * count goes into every counter.
 */
#include <algorithm>

#include "base/AsciiText.h"
#include "model/CodeLists.h"
#include "render/RenderText.h"
#include "render/Renderer.h"
#include "render/Utf8Text.h"

void TRenderer::DrawFooterColumn(const std::vector<std::string>& lines, double x)
{
    // The third column starts 54 mm before the right edge; its lines end there, not 2 mm beyond.
    const double maxWidth = std::min(56.0, kRightEdge - x);
    // Lines sit 3.2 mm apart from 278 mm, so a fourth line lands at 287.6 mm, still above the 292
    // mm product line; each line is cut to maxWidth.
    for (size_t k = 0; k < lines.size(); ++k)
        Doc->TextOut(x, 278 + 3.2 * static_cast<double>(k), FitWidth(lines[k], maxWidth));
}

void TRenderer::DrawFooters()
{
    const TXParty& seller = Inv.Seller;
    const auto prefixed = [](const std::string& prefix, const std::string& value) {
        // An empty value yields an empty string rather than a bare label, so NonEmptyTrimmed drops
        // the entry.
        return value.empty() ? std::string() : prefix + value;
    };
    std::vector<std::string> column1 = NonEmptyTrimmed(
        {PartyDisplayName(seller), seller.Address.Line1, seller.Address.Line2, ZipCity(seller.Address),
         SameIgnoringAsciiCase(seller.Address.Country, "DE") ? std::string() : CountryName(seller.Address.Country)});
    // A fifth line would sit on the product line at 292 mm; the two address lines share one then.
    if (column1.size() > 4)
        column1 = NonEmptyTrimmed({column1[0], JoinNonEmpty({seller.Address.Line1, seller.Address.Line2}, ", "),
                                   column1[3], column1[4]});
    const std::vector<std::string> column2 = NonEmptyTrimmed(
        {prefixed("Ansprechpartner: ", seller.ContactName), prefixed("Telefon: ", seller.ContactPhone),
         prefixed("E-Mail: ", seller.ContactMail),
         SameIgnoringAsciiCase(seller.EndpointId, seller.ContactMail) ? std::string()
                                                               : prefixed("E-Rechnung: ", seller.EndpointId)});
    const std::vector<std::string> column3 =
        NonEmptyTrimmed({prefixed("USt-IdNr.: ", seller.VatId), prefixed("Steuernummer: ", seller.TaxNo),
                         prefixed("Register: ", seller.LegalId), seller.LegalInfo});
    const std::string productLine = "ZUGFeRD-Rechnung (Factur-X, Profil " + FacturXLevel(Inv.CustomizationId) +
                                    ") \u00B7 erzeugt aus X-Rechnung mit Vellumo \u00B7 Orvanta IT Quenhausen GmbH";

    // Read once before the loop, so every page shows the same total, e.g. "Seite 1 von 3" for i =
    // 0 with three pages.
    const int pageCount = Doc->PageCount();
    for (int i = 0; i < pageCount; ++i) {
        Doc->SelectPage(i);
        Doc->SetStrokeColor(82, 159, 53);
        Doc->Line(kLeftEdge, 274, kRightEdge, 274, 0.3);
        UseFont(false, 7);
        InkMuted();
        DrawFooterColumn(column1, 20);
        DrawFooterColumn(column2, 78);
        DrawFooterColumn(column3, 136);
        UseFont(false, 6.5);
        Doc->TextOut(kLeftEdge, 292, productLine);
        UseFont(true, 7);
        Doc->TextRight(kRightEdge, 292, "Seite " + std::to_string(i + 1) + " von " + std::to_string(pageCount));
    }
}
