// Long random sequences of record commands, applied to the program and to a plain list of
// records side by side; after every step the program's files, fields and boxes must be
// what the list says, and the record-number box, count_i and the record in the editor must
// name one and the same record.

#include "editor/CommandActions.h"
#include "formats/LinesFile.h"
#include "record_fixture.h"

#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <deque>
#include <random>

using namespace vitaro;
using namespace Qt::StringLiterals;

namespace {

// The record fields of the editor.
struct Fields {
    QDate start, end;
    QString summary, environment, language;
    std::array<bool, 8> roles{};
    QString details; // lines separated by CR LF
    bool operator==(const Fields&) const = default;
};

void PrintTo(const Fields& f, std::ostream* os)
{
    *os << f.start.toString(Qt::ISODate).toStdString() << " "
        << f.end.toString(Qt::ISODate).toStdString() << " [" << f.summary.toStdString() << "] ["
        << f.environment.toStdString() << "] [" << f.language.toStdString() << "] ["
        << f.details.toStdString() << "]";
}

Fields cleared()
{
    return {test::kToday, test::kToday, {}, {}, {}, {}, {}};
}

// The row the table holds for the editor's fields: every character as typed.
QStringList storedRow(const Fields& f)
{
    QStringList row{records::dateText(f.start), records::dateText(f.end), f.summary,
                    f.environment, f.language};
    for (bool r : f.roles)
        row << (r ? QStringLiteral("-1") : QStringLiteral("0"));
    row << f.details;
    return row;
}

Fields loaded(const QStringList& row)
{
    Fields f{*records::readDateText(row[0]),
             *records::readDateText(row[1]),
             row[2],
             row[3],
             row[4],
             {},
             row[13]};
    for (int k = 0; k < 8; ++k)
        f.roles[std::size_t(k)] = row[5 + k] == QStringLiteral("-1");
    return f;
}

QString tidy(const QString& details)
{
    QStringList lines = details.split(QStringLiteral("\r\n"));
    for (qsizetype k = lines.size() - 1; k >= 1; --k)
        if (lines[k].isEmpty())
            lines.removeAt(k);
    return lines.join(QStringLiteral("\r\n"));
}

std::optional<int> decimal(const QString& text)
{
    static const QRegularExpression form(QStringLiteral("^[+-]?[0-9]+$"));
    bool ok = false;
    const int v = text.toInt(&ok);
    return form.match(text).hasMatch() && ok ? std::optional<int>(v) : std::nullopt;
}

// What the program should hold.
struct Model {
    QList<QStringList> rows;
    Fields editor = cleared();
    int count_i = 0;
    int anchor = 0; // with no current record: the one a new record was begun from
    QString box2, box3;
    bool draft = false;           // the editor holds fields typed since a record was shown
    QStringList messages, errors; // expected from the current step

    int n() const { return int(rows.size()); }
    void insert(int position) { rows.insert(position - 1, storedRow(editor)); }
    // Record k (0: none) becomes the current record; load: the editor shows it as stored.
    void name(int k, bool load = true)
    {
        if (load && k > 0) {
            editor = loaded(rows[k - 1]);
            draft = false;
        }
        count_i = k;
        anchor = 0;
        box2 = k > 0 ? QString::number(k) : QString();
    }
    // The record 挿入 goes after and 手前 and 後ろ step from.
    int from() const { return count_i > 0 ? count_i : anchor; }
    // The existing record nearest to k.
    int nearest(int k) const { return n() > 0 ? std::clamp(k, 1, n()) : 0; }
};

enum class Action {
    Edit,
    Append,
    InsertTop,
    InsertAfter,
    Overwrite,
    Delete,
    Move,
    Previous,
    Next,
    Jump,
    NewRecord,
    New,
    Undo,
    Redo
};

const char* nameOf(Action a)
{
    static const char* names[] = {"edit",      "append", "insert at top", "insert after",
                                  "overwrite", "delete", "move",          "previous",
                                  "next",      "jump",   "new record",    "new",
                                  "undo",      "redo"};
    return names[int(a)];
}

class RecordModel : public test::RecordTest, public ::testing::WithParamInterface<unsigned> {
protected:
    std::mt19937 rng;
    Model m;
    // Undo and redo among the actions, with the steps they should take back and do again:
    // the model as a record command found it and as it left it.
    bool withUndo = false;
    Model commandStart;
    std::deque<std::pair<Model, Model>> done;
    std::vector<std::pair<Model, Model>> undone;
    int stepsTakenBack = 0;
    int stepsDoneAgain = 0;

    int pick(int below) { return int(rng() % unsigned(below)); }

    QString randomText(int maxPieces)
    {
        static const QStringList pieces{
            u"abc"_s, u"Z"_s,   u"経歴"_s, u"テスト"_s, u"ｶﾅ"_s, u","_s,  u"\""_s, u"\"\""_s,
            u"!"_s,   u"$"_s,   u"<"_s,    u">"_s,      u"`"_s,  u"@"_s,  u"%"_s,  u"^"_s,
            u"*"_s,   u"{"_s,   u"}"_s,    u"["_s,      u"]"_s,  u"\\"_s, u"|"_s,  u";"_s,
            u" "_s,   u"  "_s,  u"😀"_s,    u"é"_s,      u"#"_s,  u"&"_s,  u"="_s,  u"-"_s,
            u"1"_s,   u"0.5"_s, u"'"_s,    u"、"_s};
        QString s;
        for (int k = pick(maxPieces + 1); k > 0; --k)
            s += pieces[pick(int(pieces.size()))];
        return s;
    }

    Fields randomFields()
    {
        Fields f{QDate(1990 + pick(40), 1 + pick(12), 1 + pick(28)),
                 QDate(1990 + pick(40), 1 + pick(12), 1 + pick(28)),
                 randomText(4),
                 randomText(3),
                 randomText(3),
                 {},
                 {}};
        for (bool& r : f.roles)
            r = pick(3) == 0;
        QStringList lines;
        for (int k = pick(4); k > 0; --k)
            lines << (pick(3) == 0 ? QString() : randomText(3));
        f.details = lines.join(QStringLiteral("\r\n"));
        return f;
    }

    void setEditor(const Fields& f)
    {
        form().DateTimePicker2->setDate(f.start);
        form().DateTimePicker3->setDate(f.end);
        form().Edit5->setText(f.summary);
        form().Edit6->setText(f.environment);
        form().Edit7->setText(f.language);
        for (int k = 1; k <= 8; ++k)
            form().CheckBox(k)->setChecked(f.roles[std::size_t(k - 1)]);
        form().setText(RecordEditor::Text::Memo3, f.details);
    }

    Fields editor() const
    {
        Fields f{form().DateTimePicker2->date(),
                 form().DateTimePicker3->date(),
                 form().Edit5->text(),
                 form().Edit6->text(),
                 form().Edit7->text(),
                 {},
                 form().text(RecordEditor::Text::Memo3)};
        for (int k = 1; k <= 8; ++k)
            f.roles[std::size_t(k - 1)] = form().CheckBox(k)->isChecked();
        return f;
    }

    Action randomAction()
    {
        // Deletes grow likelier as the table grows, so it stays a few dozen records long.
        const int deletes = m.n() > 30 ? 30 : 8;
        const std::pair<Action, int> weights[] = {
            {Action::Edit, 14},       {Action::Append, 10},   {Action::InsertTop, 6},
            {Action::InsertAfter, 8}, {Action::Overwrite, 8}, {Action::Delete, deletes},
            {Action::Move, 8},        {Action::Previous, 8},  {Action::Next, 8},
            {Action::Jump, 10},       {Action::NewRecord, 3}, {Action::New, 1},
            {Action::Undo, withUndo ? 14 : 0}, {Action::Redo, withUndo ? 12 : 0}};
        int total = 0;
        for (const auto& [a, w] : weights)
            total += w;
        int r = pick(total);
        for (const auto& [a, w] : weights) {
            if (r < w)
                return a;
            r -= w;
        }
        return Action::Edit;
    }

    QString randomNumberText()
    {
        const int n = m.n();
        switch (pick(10)) {
        case 0:
            return QStringLiteral("x");
        case 1:
            return QStringLiteral("0");
        case 2:
            return QString::number(n + 1 + pick(3));
        case 3:
            return QStringLiteral("0") + QString::number(1 + pick(std::max(n, 1)));
        case 4:
            return QStringLiteral("+1");
        case 5:
            return QStringLiteral("-1");
        case 6:
            return QStringLiteral("1x");
        default:
            return QString::number(1 + pick(std::max(n, 1)));
        }
    }

    // The two number boxes as their handlers treat each key: the first key replaces the
    // selected text, the rest add to it; a refused text puts back the one before the key.
    void typeModel(QString& box, const QString& typed, bool recordBox)
    {
        for (qsizetype k = 0; k < typed.size(); ++k) {
            const QString before = box;
            box = k == 0 ? QString(typed[k]) : box + typed[k];
            const auto value = decimal(box);
            if (!value) {
                m.messages << u'「' + box + QStringLiteral("」は番号ではありません。");
                box = before;
                continue;
            }
            bool inRange = false;
            if (!recordBox) {
                inRange = numbers(m.n()).contains(box); // an entry of the list, exactly
            } else if (*value >= 1 && *value <= m.n()) {
                inRange = true;
                m.count_i = *value;
                m.editor = loaded(m.rows[*value - 1]);
                m.draft = false;
            }
            if (!inRange) {
                m.messages << u'「' + box + QStringLiteral("」は範囲を超えています。");
                box = before;
            }
        }
    }

    void step(Action a)
    {
        TForm1& f = form();
        switch (a) {
        case Action::Edit:
            m.editor = randomFields();
            m.draft = true;
            setEditor(m.editor);
            break;
        case Action::Append:
            commandStart = m;
            m.insert(m.n() + 1);
            m.name(m.n());
            f.Button12->click();
            break;
        case Action::InsertTop:
            commandStart = m;
            m.insert(1);
            m.name(1);
            f.Button15->click();
            break;
        case Action::InsertAfter: {
            commandStart = m;
            const int at = std::clamp(m.from() + 1, 1, m.n() + 1);
            m.insert(at);
            m.name(at);
            f.Button1->click();
            break;
        }
        case Action::Overwrite:
            commandStart = m;
            if (m.count_i >= 1 && m.count_i <= m.n()) {
                m.editor.details = tidy(m.editor.details);
                m.rows[m.count_i - 1] = storedRow(m.editor);
                m.name(m.count_i);
            } else {
                m.errors << QStringLiteral("上書きする経歴がありません。");
            }
            f.Button10->click();
            break;
        case Action::Delete:
            commandStart = m;
            if (m.count_i >= 1 && m.count_i <= m.n()) {
                m.rows.removeAt(m.count_i - 1);
                m.editor = cleared();
                m.name(m.nearest(m.count_i));
            } else {
                m.errors << QStringLiteral("削除する経歴がありません。");
            }
            f.Button13->click();
            break;
        case Action::Move: {
            if (pick(4) != 0) {
                const QString target = randomNumberText();
                typeModel(m.box3, target, false);
                type(f.ComboBox3, target);
            }
            commandStart = m;
            if (m.box2.isEmpty() || m.box3.isEmpty()) {
                // nothing at all
            } else if (const int s = *decimal(m.box2); s < 1 || s > m.n()) {
                m.messages << u'「' + m.box2 + QStringLiteral("」は範囲を超えています。");
            } else if (const int d = *decimal(m.box3); d < 1 || d > m.n()) {
                m.messages << u'「' + m.box3 + QStringLiteral("」は範囲を超えています。");
            } else {
                m.insert(s < d ? d + 1 : d);
                m.rows.removeAt((s < d ? s : s + 1) - 1);
                m.name(d);
            }
            f.Button16->click();
            break;
        }
        case Action::Previous:
        case Action::Next: {
            // A draft of another record is asked about; the scripted answer drops it.
            const int target = m.count_i > 0
                                   ? m.nearest(m.count_i + (a == Action::Next ? 1 : -1))
                                   : m.nearest(m.anchor + (a == Action::Next ? 1 : 0));
            m.name(target, target != m.count_i);
            (a == Action::Next ? f.Button7 : f.Button6)->click();
            break;
        }
        case Action::Jump: {
            const QString typed = randomNumberText();
            typeModel(m.box2, typed, true);
            type(f.ComboBox2, typed);
            break;
        }
        case Action::NewRecord: {
            // A record that is not in the table yet: none is current.
            const int anchor = m.from();
            m.editor = cleared();
            m.draft = false;
            m.name(0);
            m.anchor = anchor;
            f.Button14->click();
            break;
        }
        case Action::New:
            m.rows.clear();
            m.editor = cleared();
            m.box2.clear();
            m.box3.clear();
            m.count_i = 0;
            f.Button8->click();
            done.clear();
            undone.clear();
            break;
        case Action::Undo:
            if (!done.empty()) {
                undone.push_back(done.back());
                done.pop_back();
                restore(undone.back().first);
                ++stepsTakenBack;
            }
            f.commands().trigger(Command::Undo);
            break;
        case Action::Redo:
            if (!undone.empty()) {
                done.push_back(undone.back());
                undone.pop_back();
                restore(done.back().second);
                ++stepsDoneAgain;
            }
            f.commands().trigger(Command::Redo);
            break;
        }
    }

    void restore(const Model& shown)
    {
        const QStringList messages = m.messages;
        const QStringList errors = m.errors;
        m = shown;
        m.messages = messages;
        m.errors = errors;
    }

    // A record command that changed the records is one step; the oldest of more than fifty
    // goes.
    void noteStep(Action a)
    {
        const bool recordCommand = a == Action::Append || a == Action::InsertTop ||
                                   a == Action::InsertAfter || a == Action::Overwrite ||
                                   a == Action::Delete || a == Action::Move;
        if (!recordCommand || m.rows == commandStart.rows)
            return;
        done.emplace_back(commandStart, m);
        undone.clear();
        if (done.size() > 50)
            done.pop_front();
    }

    void verify()
    {
        const records::Table table = rows();
        ASSERT_EQ(table.size(), m.rows.size());
        for (qsizetype r = 0; r < table.size(); ++r) {
            ASSERT_EQ(table[r], m.rows[r]) << "row " << r + 1;
            ASSERT_TRUE(std::any_of(table[r].begin(), table[r].end(),
                                    [](const QString& s) { return !s.isEmpty(); }));
        }
        ASSERT_EQ(lines::readLinesFile(workFile(QStringLiteral("count.ini")))
                      .value_or(QStringList{})
                      .value(0),
                  QString::number(m.n()));
        ASSERT_EQ(form().count_i, m.count_i);
        ASSERT_EQ(form().ComboBox2->currentText(), m.box2);
        ASSERT_EQ(form().ComboBox3->currentText(), m.box3);
        ASSERT_EQ(items(form().ComboBox2), numbers(m.n()));
        ASSERT_EQ(items(form().ComboBox3), numbers(m.n()));
        ASSERT_EQ(editor(), m.editor);
        ASSERT_EQ(dialogs.messages(), m.messages);
        ASSERT_EQ(dialogs.errors(), m.errors);
    }

    // Read from the program alone: the number in the record-number box, count_i and the
    // record the editor shows are one record (none for an empty table), and the box's list
    // has that number as its current entry.
    void verifyShownRecord()
    {
        const TForm1& f = form();
        const records::Table table = rows();
        const QString number = f.ComboBox2->currentText();
        ASSERT_EQ(f.ComboBox2->currentIndex(),
                  f.ComboBox2->findText(number, Qt::MatchExactly | Qt::MatchCaseSensitive));
        // An empty table, or a new record that is none of the table's.
        if (table.isEmpty() || m.count_i == 0) {
            ASSERT_EQ(f.count_i, 0);
            ASSERT_EQ(number, QString());
            return;
        }
        ASSERT_GE(f.count_i, 1);
        ASSERT_LE(f.count_i, table.size());
        ASSERT_EQ(decimal(number), f.count_i);
        if (!m.draft) {
            ASSERT_EQ(editor(), loaded(table[f.count_i - 1]));
        }
    }

    // Steps random actions from the test's seed, checking the program after each.
    void run(int steps)
    {
        const unsigned seed = GetParam();
        rng.seed(seed);
        for (int i = 0; i < steps; ++i) {
            const Action a = randomAction();
            SCOPED_TRACE(::testing::Message()
                         << "seed " << seed << ", step " << i << ": " << nameOf(a) << " ("
                         << m.n() << " records, count_i " << m.count_i << ", " << done.size()
                         << " to undo, " << undone.size() << " to redo)");
            m.messages.clear();
            m.errors.clear();
            dialogs.clear();
            step(a);
            noteStep(a);
            verify();
            if (::testing::Test::HasFatalFailure())
                return;
            verifyShownRecord();
            if (::testing::Test::HasFatalFailure())
                return;
        }
    }
};

TEST_P(RecordModel, RandomCommandSequencesKeepFilesFieldsAndBoxesInStep)
{
    run(800);
}

// The same sequences with undo and redo among them: each takes the program back to exactly
// what the list of records said before the command, or after it.
TEST_P(RecordModel, UndoAndRedoAmongRandomCommandsGiveBackEachState)
{
    withUndo = true;
    run(600);
    // The sequence did take steps back and do them again.
    EXPECT_GT(stepsTakenBack, 30);
    EXPECT_GE(stepsDoneAgain, 5);
}

INSTANTIATE_TEST_SUITE_P(Seeds, RecordModel, ::testing::Values(1u, 2u, 3u, 20240517u),
                         [](const auto& row) { return "Seed" + std::to_string(row.param); });

} // namespace
