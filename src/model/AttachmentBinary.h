// The embedded document of an attachment, read from its binary object element, which is the
// same in both syntaxes.
#pragma once

#include <pugixml.hpp>

#include "model/Invoice.h"

// MIME type, file name and the decoded data; DataUnreadable when the content is not Base64.
void ReadAttachmentBinary(TXAttachment& attachment, pugi::xml_node binary);
