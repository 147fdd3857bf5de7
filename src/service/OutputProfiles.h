#pragma once

#include "OutputChoice.h"
#include "OutputSettings.h"

#include <QList>
#include <QString>
#include <QStringList>

class QSettings;

namespace vitaro {

// A named set of output settings: the layout and what the copy holds.
struct OutputProfile {
    QString name;
    OutputChoice choice;
    OutputSettings settings;
};

// The user's output profiles, kept in the user's settings (never in a document): 「本人用」
// (every record, the person shown) and 「匿名提出用」 (the submission layout, anonymised) to
// begin with, changed or joined by any the user saves; and the profile last used for each
// document. Without a store they live as long as the object.
class OutputProfiles {
public:
    static QString ownUse();       // 本人用
    static QString anonymousUse(); // 匿名提出用

    explicit OutputProfiles(QSettings* store = nullptr);

    // 本人用 and 匿名提出用 first, then the others in the order they were saved.
    QStringList names() const;
    // The profile of that name; 本人用 for a name there is none of.
    OutputProfile profile(const QString& name) const;
    // Keeps profile under its name, replacing one of the same name.
    void save(const OutputProfile& profile);

    // The profile last used for a document (its path), or 本人用.
    QString lastFor(const QString& document) const;
    void noteUsed(const QString& document, const QString& name);

private:
    void load();
    void store() const;

    QSettings* store_;
    QList<OutputProfile> profiles_;
    QStringList documents_; // most recent first, with the profile of each in used_
    QStringList used_;
};

} // namespace vitaro
