#include "render/AmountDueBox.h"

#include <cmath>

TAmountDueBox AmountDueBox(const TXInvoice& invoice)
{
    const double due = invoice.DuePayable;
    const double amount = std::fabs(due);
    // A self-billed invoice is issued by the buyer: a positive amount is paid out to the seller.
    if (invoice.TypeCode == "389" && !invoice.DocTypeOverridden())
        return {due < 0 ? "Rückforderungsbetrag" : "Auszahlungsbetrag", amount};
    // A credit note with a positive amount credits the buyer; a negative one (a cancelled credit
    // note) is to be paid, like an invoice, and an invoice with a negative amount credits the buyer.
    const bool credits = invoice.IsCreditNote() ? due >= 0 : due < 0;
    return {credits ? "Gutschriftbetrag" : "Zahlbetrag", amount};
}
