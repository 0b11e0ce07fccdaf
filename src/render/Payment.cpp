#include "base/AsciiText.h"
#include "model/CodeLists.h"
#include "render/GermanFormat.h"
#include "render/InvoiceBlocks.h"
#include "render/RenderText.h"
#include "render/Utf8Text.h"

void DrawPayment(TPageFrame& frame, const TXInvoice& inv)
{
    frame.SectionTitle("Zahlungsinformationen");

    std::string means = PaymentMeansName(inv.PaymentMeansCode);
    if (!inv.PaymentMeansText.empty() && !SameIgnoringAsciiCase(inv.PaymentMeansText, means))
        means = JoinNonEmpty({means, inv.PaymentMeansText}, " \u2013 ");
    frame.LabelValue("Zahlungsart", means);
    if (inv.DueDate != 0)
        frame.LabelValue("Fällig am", GermanDate(inv.DueDate));
    frame.LabelValue("Zahlungsbedingungen", inv.PaymentTerms);

    for (const TXAccount& account : inv.Accounts) {
        frame.LabelValue("Kontoinhaber", account.Name);
        if (Utf8Length(account.Iban) >= 15)
            frame.LabelValue("IBAN", FormatIban(account.Iban));
        else
            frame.LabelValue("Konto", account.Iban);
        frame.LabelValue("BIC", account.Bic);
    }

    if (!inv.RemittanceInfo.empty())
        frame.LabelValue("Verwendungszweck", inv.RemittanceInfo);
    else if (!inv.Accounts.empty())
        frame.LabelValue("Verwendungszweck", inv.Number);
    frame.LabelValue("Mandatsreferenz", inv.MandateRef);
    frame.LabelValue("Gläubiger-ID", inv.CreditorId);
    if (!inv.DebitedAccount.empty())
        frame.LabelValue("Belastetes Konto", FormatIban(inv.DebitedAccount));
    if (!inv.CardPan.empty()) {
        std::string card = "**** " + Utf8Right(inv.CardPan, 4);
        if (!inv.CardHolder.empty())
            card += ", " + inv.CardHolder;
        frame.LabelValue("Karte", card);
    }
}
