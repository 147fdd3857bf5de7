#pragma once

#include <QString>
#include <QStringList>

#include <memory>

class QSettings;

namespace vitaro {

// The documents opened or saved last, newest first, and the folder a file dialog last
// chose a file in. Kept in the user's settings when a store is given (the one setting the
// program keeps), in memory only otherwise.
class RecentFiles {
public:
    static constexpr int kMaxFiles = 8;

    RecentFiles();
    explicit RecentFiles(std::unique_ptr<QSettings> store);
    ~RecentFiles();
    RecentFiles(const RecentFiles&) = delete;
    RecentFiles& operator=(const RecentFiles&) = delete;

    const QStringList& files() const { return files_; }
    // Puts path first, once; the oldest beyond kMaxFiles drops out.
    void add(const QString& path);
    void remove(const QString& path);

    const QString& lastFolder() const { return lastFolder_; }
    // The folder of a file a dialog chose.
    void noteChosenFile(const QString& path);

    // Where the user's settings are kept, for the others that keep some there (the output
    // profiles); nullptr when nothing is kept.
    QSettings* settingsStore() const { return store_.get(); }

private:
    void store();

    std::unique_ptr<QSettings> store_;
    QStringList files_;
    QString lastFolder_;
};

} // namespace vitaro
