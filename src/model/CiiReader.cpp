#include "model/Readers.h"
#include "model/XmlNodes.h"

void ReadCiiInvoice(TXInvoice& invoice, pugi::xml_node root)
{
    invoice.Syntax = TXSyntax::sxCII;
    invoice.Number = PathText(root, {"ExchangedDocument", "ID"});
    invoice.Currency = PathText(root, {"SupplyChainTradeTransaction", "ApplicableHeaderTradeSettlement", "InvoiceCurrencyCode"});
}
