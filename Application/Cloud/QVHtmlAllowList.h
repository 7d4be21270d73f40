// The small part of HTML that the cloud service's news and update notices may use. A notice comes
// from the network and is shown in a web view, so everything else is taken out before it is shown:
// scripts, frames, forms, styles, attributes, other images and other kinds of links.
#pragma once

#include <wx/string.h>

class QVHtmlAllowList
{
public:
    // The fragment cut down to text, entities and the elements p, br, b, i, em, strong, ul, ol,
    // li, h1 to h4 without attributes; links whose href is http or https (clicks on them go to the
    // browser); and images whose src lies below `imageBase` ("https://host", no final "/"; empty:
    // no images), with their alt text. Any other element is dropped and its text kept as text,
    // except the content of script and style, which is dropped with them. Markup that stays is
    // closed in order; a stray "<", ">" or "&" becomes its entity. Never fails.
    static wxString Clean(const wxString& html, const wxString& imageBase);
};
