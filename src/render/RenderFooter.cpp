#include "model/CodeLists.h"
#include "render/RenderText.h"
#include "render/Renderer.h"
#include "render/Utf8Text.h"

void TRenderer::DrawFooterColumn(const std::vector<std::string>& lines, double x)
{
    const auto width = [this](const std::string& s) { return Doc->TextWidth(s); };
    for (size_t k = 0; k < lines.size(); ++k)
        Doc->TextOut(x, 278 + 3.2 * static_cast<double>(k), ShortenToWidth(lines[k], 56, width));
}

void TRenderer::DrawFooters()
{
    const TXParty& seller = Inv.Seller;
    const auto prefixed = [](const std::string& prefix, const std::string& value) {
        return value.empty() ? std::string() : prefix + value;
    };
    const std::vector<std::string> column1 = NonEmptyTrimmed(
        {PartyDisplayName(seller), seller.Address.Line1, seller.Address.Line2, ZipCity(seller.Address),
         SameTextAscii(seller.Address.Country, "DE") ? std::string() : CountryName(seller.Address.Country)});
    const std::vector<std::string> column2 = NonEmptyTrimmed(
        {prefixed("Ansprechpartner: ", seller.ContactName), prefixed("Telefon: ", seller.ContactPhone),
         prefixed("E-Mail: ", seller.ContactMail),
         SameTextAscii(seller.EndpointId, seller.ContactMail) ? std::string()
                                                               : prefixed("E-Rechnung: ", seller.EndpointId)});
    const std::vector<std::string> column3 =
        NonEmptyTrimmed({prefixed("USt-IdNr.: ", seller.VatId), prefixed("Steuernummer: ", seller.TaxNo),
                         prefixed("Register: ", seller.LegalId), seller.LegalInfo});
    const std::string productLine = "ZUGFeRD-Rechnung (Factur-X, Profil " + FacturXLevel(Inv.CustomizationId) +
                                    ") \u00B7 erzeugt aus X-Rechnung mit Vellumo \u00B7 Orvanta IT Quenhausen GmbH";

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
