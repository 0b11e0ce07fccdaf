// Feeds arbitrary bytes to the invoice loader as the content of an XML file, and writes the CII
// document of whatever loads, as a conversion would. Refusals with a German message are the
// expected outcome of most inputs; a crash, a sanitizer report or a hang is a finding.
#include <cstddef>
#include <cstdint>

#include "base/UserError.h"
#include "ciiwriter/CiiWriter.h"
#include "model/InvoiceLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    try {
        const std::unique_ptr<TXInvoice> invoice = LoadInvoiceBytes(TBytes(data, data + size), "fuzz.xml");
        if (invoice->Syntax == TXSyntax::sxUBL)
            BuildCiiXml(*invoice);
    } catch (const EUserError&) {
    }
    return 0;
}
