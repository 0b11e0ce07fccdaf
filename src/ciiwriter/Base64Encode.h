// Base64 text of binary data, for attachments carried inside the CII document.
#pragma once

#include <string>

#include "base/Bytes.h"

// Standard alphabet with "=" padding, one unbroken line.
std::string EncodeBase64(const TBytes& data);
