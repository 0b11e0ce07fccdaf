/*
 * Writes a CII trade party, and separately the postal address group that delivery places also use.
 * A party's parts follow a fixed order: identifiers, name, legal organization, contact, address,
 * electronic address, tax registrations. The full flag decides whether the seller-and-buyer-only
 * parts appear. Subgroups open only when at least one of their fields will fill them, so no empty
 * group is written.
 */
#include "ciiwriter/CiiTradeParty.h"

#include <string>

#include "ciiwriter/CiiValueFormats.h"

namespace {

void WriteTaxRegistration(TXmlOut& out, const std::string& id, const char* schemeAttr)
{
    // schemeAttr is inserted as attribute text just as it stands, so callers pass complete literal
    // attribute text.
    out.LeafIn("ram:SpecifiedTaxRegistration", "ram:ID", id, schemeAttr);
}

}  // namespace

void WriteAddress(TXmlOut& out, const TXAddress& address)
{
    if (AddressIsEmpty(address))
        return;
    out.Open("ram:PostalTradeAddress");
    out.Opt("ram:PostcodeCode", address.Zip);
    out.Opt("ram:LineOne", address.Line1);
    out.Opt("ram:LineTwo", address.Line2);
    out.Opt("ram:LineThree", address.Line3);
    out.Opt("ram:CityName", address.City);
    out.Opt("ram:CountryID", address.Country);
    out.Opt("ram:CountrySubDivisionName", address.Subdivision);
    out.Close("ram:PostalTradeAddress");
}

void WriteParty(TXmlOut& out, std::string_view tag, const TXParty& party, bool full)
{
    out.Open(tag);
    // Every identifier becomes its own ram:ID, in the order of Ids.
    for (const std::string& id : party.Ids)
        out.Opt("ram:ID", id);
    if (!party.GlobalId.empty())
        out.Leaf("ram:GlobalID", party.GlobalId, SchemeAttr(party.GlobalScheme));
    out.Opt("ram:Name", PartyDisplayName(party));
    if (full)
        out.Opt("ram:Description", party.LegalInfo);
    // Without full, the trading name cannot fill this group, so only a legal ID opens it.
    if (!party.LegalId.empty() || (full && !party.TradingName.empty())) {
        out.Open("ram:SpecifiedLegalOrganization");
        if (!party.LegalId.empty())
            out.Leaf("ram:ID", party.LegalId, SchemeAttr(party.LegalScheme));
        if (full)
            out.Opt("ram:TradingBusinessName", party.TradingName);
        out.Close("ram:SpecifiedLegalOrganization");
    }
    if (full && (!party.ContactName.empty() || !party.ContactPhone.empty() || !party.ContactMail.empty())) {
        out.Open("ram:DefinedTradeContact");
        out.Opt("ram:PersonName", party.ContactName);
        if (!party.ContactPhone.empty())
            out.LeafIn("ram:TelephoneUniversalCommunication", "ram:CompleteNumber", party.ContactPhone);
        if (!party.ContactMail.empty())
            out.LeafIn("ram:EmailURIUniversalCommunication", "ram:URIID", party.ContactMail);
        out.Close("ram:DefinedTradeContact");
    }
    WriteAddress(out, party.Address);
    if (full && !party.EndpointId.empty())
        out.LeafIn("ram:URIUniversalCommunication", "ram:URIID", party.EndpointId, SchemeAttr(party.EndpointScheme));
    // The VAT ID (scheme VA) is written for every party, the tax number (FC) only for full ones.
    if (!party.VatId.empty())
        WriteTaxRegistration(out, party.VatId, "schemeID=\"VA\"");
    if (full && !party.TaxNo.empty())
        WriteTaxRegistration(out, party.TaxNo, "schemeID=\"FC\"");
    out.Close(tag);
}
