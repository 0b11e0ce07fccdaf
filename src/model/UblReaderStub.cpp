// Stand-in until the UBL reader is merged: reads just enough for the loader to work.
#include "model/Readers.h"
#include "model/XmlNodes.h"

void ReadUblInvoice(TXInvoice& invoice, pugi::xml_node root)
{
    invoice.Syntax = TXSyntax::sxUBL;
    invoice.Number = PathText(root, {"ID"});
    invoice.Currency = PathText(root, {"DocumentCurrencyCode"});
}
