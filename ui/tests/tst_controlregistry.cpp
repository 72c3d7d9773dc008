// The registry of the window's controls: each control and array member is registered once, an
// array keeps its members on one page unless it is allowed to cross pages, and a lookup of a
// control never registered, or of another kind, fails loudly.

#include <memory>
#include <stdexcept>
#include <vector>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "ui/controlregistry.hpp"

using namespace karvelo::ui;

namespace {

constexpr ControlName kBox{u"Box"};
constexpr ControlName kRow{u"Row"};
constexpr ControlName kShared{u"Shared"};  // the one array allowed members on several pages
constexpr ControlName kArraysAcrossPages[] = {kShared};

// One call of add() as data: kRow(1) stands for a member of an array, a bare kBox for a single
// control.
struct Registration {
    ControlId id;
    int page;
};

// Registrations whose last one the registry refuses.
struct RefusedCase {
    const char* name;
    // Needs at least one entry: the test expects the last to be refused and all before it to be
    // accepted.
    std::vector<Registration> registrations;
};

// In the case across two pages, member 1 is new, so its page alone causes the refusal. The last
// case shows that leave to cross pages is no leave to repeat an index.
const RefusedCase kRefused[] = {
    {"a control twice", {{kBox, 0}, {kBox, 0}}},
    {"a control twice, on two pages", {{kBox, 0}, {kBox, 1}}},
    {"an array member twice", {{kRow(0), 0}, {kRow(1), 0}, {kRow(0), 0}}},
    {"a control, then an array of its name", {{kBox, 0}, {kBox(0), 0}}},
    {"an array, then a control of its name", {{kRow(0), 0}, {kRow, 0}}},
    {"an array across two pages", {{kRow(0), 0}, {kRow(1), 3}}},
    {"a member twice of the array allowed across pages", {{kShared(1), 0}, {kShared(1), 3}}},
};

}  // namespace

// Each test builds its own window and registry, so no test depends on what another registered.
class ControlRegistryTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test pairs this with the slot of the same name without _data, and runs that slot once for
    // each row added here.
    void aNameTakenTwiceIsRefused_data();
    void aNameTakenTwiceIsRefused();
    void membersComeInIndexOrder();
    void theArrayAllowedAcrossPagesSpansThem();
    void aControlNeverRegisteredIsAFault();
    void aControlOfAnotherKindIsAFault();
};

void ControlRegistryTest::aNameTakenTwiceIsRefused_data()
{
    // The column carries an index into kRefused, as int needs no metatype declaration; its name
    // must match the one in QFETCH.
    QTest::addColumn<int>("refused");
    for (std::size_t i = 0; i < std::size(kRefused); ++i) QTest::newRow(kRefused[i].name) << int(i);
}

void ControlRegistryTest::aNameTakenTwiceIsRefused()
{
    QFETCH(int, refused);
    const std::vector<Registration>& registrations = kRefused[refused].registrations;
    // Declared before the registry and so destroyed after it; as parent it deletes the labels made
    // below.
    QWidget window;
    // Allowing kShared across pages here doesn't loosen the rule for kRow, which is not in the
    // list.
    ControlRegistry controls(kArraysAcrossPages);
    std::vector<QWidget*> widgets;
    // Stops before the last entry: of three registrations, 0 and 1 are made here.
    for (std::size_t i = 0; i + 1 < registrations.size(); ++i) {
        widgets.push_back(new QLabel(&window));
        controls.add(registrations[i].id, registrations[i].page, *widgets.back());
    }
    const Registration last = registrations.back();
    // The label has the window as its parent, so it is freed even though add() throws.
    QVERIFY_THROWS_EXCEPTION(std::logic_error, controls.add(last.id, last.page, *new QLabel(&window)));
    // What was registered before stays as it was.
    for (std::size_t i = 0; i < widgets.size(); ++i) QCOMPARE(&controls.widget(registrations[i].id), widgets[i]);
}

void ControlRegistryTest::membersComeInIndexOrder()
{
    QWidget window;
    // Declared after their parent, these are destroyed first and leave its list of children, so
    // the window doesn't delete them again.
    QLineEdit second(&window), first(&window), single(&window);
    ControlRegistry controls;
    // Member 1 goes in before member 0, so that the order of registration can't pass for index
    // order.
    controls.add(kRow(1), 0, second);
    controls.add(kRow(0), 0, first);
    controls.add(kBox, 0, single);

    const std::vector<ControlRegistry::Member> row = controls.members(kRow);
    QCOMPARE(row.size(), 2u);
    QCOMPARE(row[0].index, 0);
    QCOMPARE(row[0].widget, &first);
    QCOMPARE(row[1].index, 1);
    QCOMPARE(row[1].widget, &second);
    const std::vector<ControlRegistry::Member> box = controls.members(kBox);
    QCOMPARE(box.size(), 1u);
    // An index of -1 tells a single control from member 0 of an array.
    QCOMPARE(box[0].index, -1);
    QCOMPARE(box[0].widget, &single);
    // An unknown name gives an empty list here, whereas widget() throws for one.
    QVERIFY(controls.members(kShared).empty());
}

void ControlRegistryTest::theArrayAllowedAcrossPagesSpansThem()
{
    QWidget window;
    QLabel one(&window), two(&window), zero(&window);
    ControlRegistry controls(kArraysAcrossPages);
    controls.add(kShared(1), 0, one);
    controls.add(kShared(2), 0, two);
    // Member 0 comes last and on page 3, while 1 and 2 are on page 0; the lookups below name no
    // page.
    controls.add(kShared(0), 3, zero);
    QCOMPARE(controls.members(kShared).size(), 3u);
    QCOMPARE(&controls.get<QLabel>(kShared(0)), &zero);
    QCOMPARE(&controls.get<QLabel>(kShared(2)), &two);
}

void ControlRegistryTest::aControlNeverRegisteredIsAFault()
{
    QWidget window;
    QLineEdit box(&window);
    ControlRegistry controls;
    controls.add(kRow(0), 0, box);
    // Three ways to miss: a name never used, an index absent from a known array, and an array's
    // bare name, which does not stand for its only member.
    QVERIFY_THROWS_EXCEPTION(std::logic_error, controls.widget(kBox));
    QVERIFY_THROWS_EXCEPTION(std::logic_error, controls.widget(kRow(1)));
    QVERIFY_THROWS_EXCEPTION(std::logic_error, controls.widget(kRow));
}

void ControlRegistryTest::aControlOfAnotherKindIsAFault()
{
    QWidget window;
    QLabel label(&window);
    ControlRegistry controls;
    controls.add(kBox, 0, label);
    QCOMPARE(&controls.get<QLabel>(kBox), &label);
    // A base class of the control is accepted as its kind; only an unrelated type, as below,
    // throws.
    QCOMPARE(&controls.get<QWidget>(kBox), static_cast<QWidget*>(&label));
    QVERIFY_THROWS_EXCEPTION(std::logic_error, controls.get<QPushButton>(kBox));
}

// Supplies main() with the application object that widgets need before they can be created.
QTEST_MAIN(ControlRegistryTest)
#include "tst_controlregistry.moc"
