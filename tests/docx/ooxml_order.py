"""The order WordprocessingML's schema (ECMA-376, transitional) gives the children of the
elements the Word output writes. Word reads a part whose children stand out of that order as
damaged and offers to repair it; LibreOffice and python-docx take it as it is, so the order is
checked on its own. Elements not listed here (text, fields, choices of any order) are not
checked."""

SEQUENCES = {
    "pPr": ["pStyle", "keepNext", "keepLines", "pageBreakBefore", "framePr", "widowControl",
            "numPr", "suppressLineNumbers", "pBdr", "shd", "tabs", "suppressAutoHyphens",
            "kinsoku", "wordWrap", "overflowPunct", "topLinePunct", "autoSpaceDE", "autoSpaceDN",
            "bidi", "adjustRightInd", "snapToGrid", "spacing", "ind", "contextualSpacing",
            "mirrorIndents", "suppressOverlap", "jc", "textDirection", "textAlignment",
            "textboxTightWrap", "outlineLvl", "divId", "cnfStyle", "rPr", "sectPr", "pPrChange"],
    "rPr": ["rStyle", "rFonts", "b", "bCs", "i", "iCs", "caps", "smallCaps", "strike", "dstrike",
            "outline", "shadow", "emboss", "imprint", "noProof", "snapToGrid", "vanish",
            "webHidden", "color", "spacing", "w", "kern", "position", "sz", "szCs", "highlight",
            "u", "effect", "bdr", "shd", "fitText", "vertAlign", "rtl", "cs", "em", "lang",
            "eastAsianLayout", "specVanish", "oMath"],
    "tblPr": ["tblStyle", "tblpPr", "tblOverlap", "bidiVisual", "tblStyleRowBandSize",
              "tblStyleColBandSize", "tblW", "jc", "tblCellSpacing", "tblInd", "tblBorders",
              "shd", "tblLayout", "tblCellMar", "tblLook", "tblCaption", "tblDescription"],
    "tcPr": ["cnfStyle", "tcW", "gridSpan", "hMerge", "vMerge", "tcBorders", "shd", "noWrap",
             "tcMar", "textDirection", "tcFitText", "vAlign", "hideMark"],
    "tblBorders": ["top", "left", "start", "bottom", "right", "end", "insideH", "insideV"],
    "tcBorders": ["top", "left", "start", "bottom", "right", "end", "insideH", "insideV",
                  "tl2br", "tr2bl"],
    "tblCellMar": ["top", "left", "start", "bottom", "right", "end"],
    "pBdr": ["top", "left", "bottom", "right", "between", "bar"],
    "sectPr": ["headerReference", "footerReference", "footnotePr", "endnotePr", "type", "pgSz",
               "pgMar", "paperSrc", "pgBorders", "lnNumType", "pgNumType", "cols", "formProt",
               "vAlign", "noEndnote", "titlePg", "textDirection", "bidi", "rtlGutter", "docGrid",
               "printerSettings", "sectPrChange"],
    "tbl": ["tblPr", "tblGrid", "tr"],
    "tr": ["tblPrEx", "trPr", "tc"],
    "style": ["name", "aliases", "basedOn", "next", "link", "autoRedefine", "hidden",
              "uiPriority", "semiHidden", "unhideWhenUsed", "qFormat", "locked", "personal",
              "personalCompose", "personalReply", "rsid", "pPr", "rPr", "tblPr", "trPr", "tcPr",
              "tblStylePr"],
    "styles": ["docDefaults", "latentStyles", "style"],
    "docDefaults": ["rPrDefault", "pPrDefault"],
}
# Elements whose properties, when present, come first.
FIRST = {"p": "pPr", "r": "rPr", "tc": "tcPr"}
# Headers and footers (headerReference, footerReference) may come in any order among
# themselves: they share one place in the sequence.
SAME_PLACE = {"sectPr": {"footerReference": "headerReference"}}


def local(tag):
    return tag.rsplit("}", 1)[-1]


def problems(root):
    """Every place in the tree under root where a child stands out of the schema's order,
    a property element is not first, or a table cell holds no paragraph."""
    found = []
    for element in root.iter():
        name = local(element.tag)
        children = [local(c.tag) for c in element]
        order = SEQUENCES.get(name)
        if order:
            places = SAME_PLACE.get(name, {})
            last = -1
            for child in children:
                child = places.get(child, child)
                if child not in order:
                    continue
                at = order.index(child)
                if at < last:
                    found.append("%s: %s after %s" % (name, child, order[last]))
                last = max(last, at)
        first = FIRST.get(name)
        if first and first in children and children[0] != first:
            found.append("%s: %s is not its first child" % (name, first))
        if name == "tc" and "p" not in children and "tbl" not in children:
            found.append("tc without a paragraph")
        if name == "tc" and children and children[-1] != "p":
            found.append("tc that does not end with a paragraph")
    return found
