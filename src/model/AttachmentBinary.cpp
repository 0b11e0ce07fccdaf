/*
 * Copies the MIME code and file name attributes, then decodes the text as Base64; on failure Data
 * keeps its old value and DataUnreadable is set.
 */
#include "model/AttachmentBinary.h"

#include <optional>

#include "model/XmlNodes.h"
#include "model/XmlValues.h"

void ReadAttachmentBinary(TXAttachment& attachment, pugi::xml_node binary)
{
    attachment.MimeType = AttrValue(binary, "mimeCode");
    attachment.FileName = AttrValue(binary, "filename");
    if (std::optional<TBytes> data = DecodeBase64Text(NodeText(binary)))
        attachment.Data = std::move(*data);
    else
        attachment.DataUnreadable = true;
}
