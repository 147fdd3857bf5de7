/*
 * Translates an output layout to its name and back.
 */
#include "SubmissionOptions.h"

namespace vitaro {

QString layoutKey(OutputLayout layout)
{
    return layout == OutputLayout::Submission ? QStringLiteral("submission")
                                              : QStringLiteral("standard");
}

// An unknown name reads as Standard, so only ok tells it from "standard"; ok may be null.
OutputLayout layoutFromKey(const QString& key, bool* ok)
{
    const bool known = key == u"submission" || key == u"standard";
    if (ok)
        *ok = known;
    return key == u"submission" ? OutputLayout::Submission : OutputLayout::Standard;
}

} // namespace vitaro
