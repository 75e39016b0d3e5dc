#include "model/ColorIdentityIndex.h"
#include "model/OpenAddressingTable.h"
#include "model/PaletteColor.h"
#include "model/RgbLookup.h"

#include <QtTest>

#include <algorithm>
#include <map>
#include <random>
#include <vector>

namespace {

// Only the low four key bits pick a slot, so keys that agree there share their home slot and
// pile up in one run, as badly spread image colors would.
struct CollidingTraits
{
    static constexpr quint32 empty = 0;
    static constexpr int hashBits = 32;
    static constexpr std::size_t loadNumerator = 2;
    static constexpr std::size_t loadDenominator = 3;
    static quint32 hash(quint32 key) { return key << 28; }
};

// A free-slot marker other than zero: white, the commonest opaque color, must still be a key.
struct AllOnesTraits
{
    static constexpr quint32 empty = 0xffffffffu;
    static constexpr int hashBits = 32;
    static constexpr std::size_t loadNumerator = 2;
    static constexpr std::size_t loadDenominator = 3;
    static quint32 hash(quint32 key) { return RgbKeyTraits::hash(key); }
};

using CollidingTable = OpenAddressingTable<quint32, quint32, CollidingTraits>;
using AllOnesTable = OpenAddressingTable<quint32, quint32, AllOnesTraits>;

template <typename Table> std::map<quint32, quint32> contentsOf(const Table& table)
{
    std::map<quint32, quint32> contents;
    table.forEach([&contents](quint32 key, quint32 payload) {
        // A key listed twice would be a fault of its own.
        QVERIFY(contents.emplace(key, payload).second);
    });
    return contents;
}

template <typename Table>
void checkAgainst(const Table& table, const std::map<quint32, quint32>& reference,
                  const std::vector<quint32>& probes)
{
    QCOMPARE(table.size(), reference.size());
    QCOMPARE(table.empty(), reference.empty());
    QCOMPARE(contentsOf(table), reference);
    for (const quint32 key : probes) {
        const auto expected = reference.find(key);
        const quint32* found = table.find(key);
        QCOMPARE(found != nullptr, expected != reference.end());
        QCOMPARE(table.contains(key), expected != reference.end());
        if (found)
            QCOMPARE(*found, expected->second);
    }
}

// Random inserts, erases and payload changes over a key set that includes both sentinel
// candidates, checked against an ordered map after every few steps.
template <typename Table> void runAgainstMap(std::size_t expected, int keyRange, int steps)
{
    std::mt19937 rng(1234);
    std::vector<quint32> keys{0u, 0xffffffffu};
    for (int i = 2; i < keyRange; ++i)
        keys.push_back(i % 2 == 0 ? 0xff000000u + quint32(i) * 16u : quint32(rng()));
    std::uniform_int_distribution<std::size_t> pick(0, keys.size() - 1);

    Table table(expected);
    std::map<quint32, quint32> reference;
    for (int step = 0; step < steps; ++step) {
        const quint32 key = keys[pick(rng)];
        switch (rng() % 4) {
        case 0:
        case 1: {
            const auto inserted = table.insert(key, quint32(step));
            const auto fresh = reference.emplace(key, quint32(step));
            QCOMPARE(inserted.second, fresh.second);
            QCOMPARE(*inserted.first, fresh.first->second);
            // The payload handed back is the stored one.
            *inserted.first = quint32(step) * 3u;
            fresh.first->second = quint32(step) * 3u;
            break;
        }
        case 2:
            QCOMPARE(table.erase(key), reference.erase(key) == 1);
            break;
        default:
            if (quint32* payload = table.find(key))
                ++*payload;
            if (reference.count(key))
                ++reference[key];
            break;
        }
        if (step % 97 == 0) {
            checkAgainst(table, reference, keys);
            if (QTest::currentTestFailed())
                return;
        }
    }
    checkAgainst(table, reference, keys);
}

} // namespace

class TestOpenAddressingTable : public QObject
{
    Q_OBJECT

private slots:
    // The same random workload through every kind of key hashing and sizing.
    void matchesMap_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("expected");
        QTest::addColumn<int>("keyRange");
        QTest::newRow("color hash, grows from empty") << "rgb" << 0 << 3000;
        QTest::newRow("color hash, sized up front") << "rgb" << 3000 << 3000;
        QTest::newRow("color hash, few keys churned") << "rgb" << 0 << 20;
        QTest::newRow("colliding hash, long runs") << "colliding" << 0 << 400;
        QTest::newRow("colliding hash, runs wrap round a small table") << "colliding" << 0 << 12;
        QTest::newRow("all-ones free marker") << "allOnes" << 0 << 3000;
        QTest::newRow("all-ones free marker, few keys") << "allOnes" << 0 << 20;
    }

    void matchesMap()
    {
        QFETCH(QString, kind);
        QFETCH(int, expected);
        QFETCH(int, keyRange);
        const int steps = 12000;
        if (kind == "rgb")
            runAgainstMap<RgbLookup>(std::size_t(expected), keyRange, steps);
        else if (kind == "colliding")
            runAgainstMap<CollidingTable>(std::size_t(expected), keyRange, steps);
        else
            runAgainstMap<AllOnesTable>(std::size_t(expected), keyRange, steps);
    }

    // Keys whose home slots are the last of the table spill over to the first slots; erasing
    // the keys at the start of such runs must leave the later ones reachable.
    void eraseFromWrappedRun()
    {
        CollidingTable table;
        // Home slot 15 of 16 for all of them: the run covers slots 15, 0, 1, 2.
        const std::vector<quint32> keys{15u, 31u, 47u, 63u};
        for (const quint32 key : keys)
            table.insert(key, key + 1);
        // Home slot 0 for this one, which the wrapped run has taken.
        table.insert(16u, 17u);
        QCOMPARE(table.slotCount(), std::size_t(16));
        QVERIFY(table.erase(15u));
        QVERIFY(!table.contains(15u));
        for (const quint32 key : {31u, 47u, 63u, 16u}) {
            QVERIFY2(table.find(key), qPrintable(QString::number(key)));
            QCOMPARE(*table.find(key), key + 1);
        }
        QVERIFY(table.erase(47u));
        QVERIFY(!table.erase(47u));
        QCOMPARE(contentsOf(table), (std::map<quint32, quint32>{{16u, 17u}, {31u, 32u}, {63u, 64u}}));
    }

    // The free-slot marker is a key like any other: counted, listed, changed, erased.
    void freeMarkerIsAKey_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("zero marker") << "rgb";
        QTest::newRow("all-ones marker") << "allOnes";
    }

    void freeMarkerIsAKey()
    {
        QFETCH(QString, kind);
        if (kind == "rgb")
            checkFreeMarker<RgbLookup>(RgbKeyTraits::empty);
        else
            checkFreeMarker<AllOnesTable>(AllOnesTraits::empty);
    }

    // Every key keeps its payload through each doubling of the slots, and the table never gets
    // fuller than its traits allow.
    void growsAcrossRehash()
    {
        RgbLookup table;
        QCOMPARE(table.slotCount(), std::size_t(0));
        std::size_t slotTotal = 0;
        int doublings = 0;
        for (quint32 i = 0; i < 50000; ++i) {
            // A gradient: neighbouring values, the pattern a poor hash spreads worst.
            const quint32 key = 0xff000000u | (i * 0x010101u);
            QVERIFY(table.insert(key, i).second);
            QVERIFY(3 * table.size() <= 2 * table.slotCount());
            if (table.slotCount() != slotTotal) {
                slotTotal = table.slotCount();
                ++doublings;
                for (quint32 j = 0; j <= i; ++j) {
                    const quint32* payload = table.find(0xff000000u | (j * 0x010101u));
                    QVERIFY(payload);
                    QCOMPARE(*payload, j);
                }
            }
        }
        QVERIFY(doublings > 10);
        QCOMPARE(table.size(), std::size_t(50000));
    }

    // Room made up front holds that many keys without moving one, and is never taken back.
    void reserveMakesRoom_data()
    {
        QTest::addColumn<int>("keys");
        QTest::newRow("one") << 1;
        QTest::newRow("just past a power of two") << 1025;
        QTest::newRow("many") << 100000;
    }

    void reserveMakesRoom()
    {
        QFETCH(int, keys);
        RgbLookup table;
        table.insert(0xff123456u, 7u);
        table.reserve(std::size_t(keys));
        const std::size_t slotTotal = table.slotCount();
        QVERIFY(slotTotal >= 16);
        QCOMPARE(slotTotal & (slotTotal - 1), std::size_t(0));
        for (int i = 1; i < keys; ++i)
            table.insert(0xfe000000u + quint32(i), quint32(i));
        QCOMPARE(table.slotCount(), slotTotal);
        QCOMPARE(*table.find(0xff123456u), 7u);
        table.reserve(1);
        QCOMPARE(table.slotCount(), slotTotal);
        // The same room as a table sized for that many keys when it was made.
        QCOMPARE(RgbLookup(std::size_t(keys)).slotCount(), slotTotal);
    }

    // Clearing gives back the memory and leaves a table that works; moving leaves the source
    // empty and working; a copy is independent of its original.
    void clearMoveAndCopy()
    {
        RgbLookup table;
        for (quint32 i = 0; i < 1000; ++i)
            table.insert(i, i);
        RgbLookup copy(table);
        table.clear();
        QCOMPARE(table.size(), std::size_t(0));
        QCOMPARE(table.slotCount(), std::size_t(0));
        QVERIFY(!table.contains(0u));
        QVERIFY(!table.contains(5u));
        QVERIFY(table.insert(5u, 9u).second);
        QCOMPARE(*table.find(5u), 9u);
        QCOMPARE(copy.size(), std::size_t(1000));
        QCOMPARE(*copy.find(0u), 0u);
        QCOMPARE(*copy.find(999u), 999u);

        RgbLookup moved(std::move(copy));
        QCOMPARE(moved.size(), std::size_t(1000));
        QCOMPARE(copy.size(), std::size_t(0)); // NOLINT: the moved-from state is documented
        QVERIFY(!copy.contains(0u));
        QVERIFY(!copy.contains(999u));
        QVERIFY(copy.insert(0u, 4u).second);
        QCOMPARE(*copy.find(0u), 4u);
        RgbLookup assigned;
        assigned = std::move(moved);
        QCOMPARE(assigned.size(), std::size_t(1000));
        QCOMPARE(moved.size(), std::size_t(0)); // NOLINT
        QVERIFY(!moved.contains(0u));
    }

    // Tables filled with the same keys in the same order list them in the same order, whatever
    // their payloads, and a copy with changed payloads lists the same keys.
    void listingOrder()
    {
        std::mt19937 rng(5);
        RgbLookup first;
        RgbLookup second;
        for (quint32 i = 0; i < 5000; ++i) {
            const quint32 key = quint32(rng());
            first.insert(key, i);
            second.insert(key, i * 2);
        }
        first.insert(0u, 1u);
        second.insert(0u, 2u);
        std::vector<quint32> firstKeys;
        std::vector<quint32> secondKeys;
        first.forEach([&](quint32 key, quint32) { firstKeys.push_back(key); });
        second.forEach([&](quint32 key, quint32) { secondKeys.push_back(key); });
        QCOMPARE(firstKeys, secondKeys);
        QCOMPARE(firstKeys.front(), 0u);

        const RgbLookup doubled = first.withPayloads([](quint32 payload) { return payload * 2; });
        QCOMPARE(contentsOf(doubled), contentsOf(second));
        std::vector<quint32> doubledKeys;
        doubled.forEach([&](quint32 key, quint32) { doubledKeys.push_back(key); });
        QCOMPARE(doubledKeys, firstKeys);
        first.updatePayloads([](quint32 payload) { return payload * 2; });
        QCOMPARE(contentsOf(first), contentsOf(second));
    }

    // Object addresses as keys: the index of a color list by identity, with repeated and empty
    // handles, and enough objects to grow the table several times.
    void identityIndex()
    {
        std::vector<std::shared_ptr<PaletteColor>> colors;
        std::vector<std::shared_ptr<PaletteColor>> owned;
        for (int i = 0; i < 3000; ++i)
            owned.push_back(std::make_shared<PaletteColor>(quint8(i), quint8(i >> 8), 7));
        for (int i = 0; i < 3000; ++i) {
            colors.push_back(owned[std::size_t(i)]);
            if (i % 100 == 0)
                colors.push_back(nullptr);
        }
        // Listed again later: the later position counts.
        colors.push_back(owned[10]);
        const ColorIdentityIndex index(colors);
        for (std::size_t i = 0; i < colors.size(); ++i) {
            if (!colors[i])
                continue;
            const quint32* position = index.find(colors[i].get());
            QVERIFY(position);
            QCOMPARE(colors[*position], colors[i]);
        }
        QCOMPARE(*index.find(owned[10].get()), quint32(colors.size() - 1));
        QVERIFY(!index.find(nullptr));
        const PaletteColor stranger(1, 2, 3);
        QVERIFY(!index.find(&stranger));
        QVERIFY(!ColorIdentityIndex().find(owned[0].get()));
    }

private:
    template <typename Table> void checkFreeMarker(quint32 marker)
    {
        Table table;
        QVERIFY(!table.contains(marker));
        QVERIFY(!table.erase(marker));
        QVERIFY(table.insert(marker, 5u).second);
        QVERIFY(!table.insert(marker, 6u).second);
        QCOMPARE(*table.find(marker), 5u);
        QCOMPARE(table.size(), std::size_t(1));
        // Alone, it takes no slots; beside other keys, it does not hide them.
        QCOMPARE(table.slotCount(), std::size_t(0));
        for (quint32 i = 1; i < 100; ++i)
            table.insert(marker ^ i, i);
        QCOMPARE(table.size(), std::size_t(100));
        table.updatePayloads([](quint32 payload) { return payload + 1000; });
        QCOMPARE(*table.find(marker), 1005u);
        QCOMPARE(*table.find(marker ^ 7u), 1007u);
        const auto contents = contentsOf(table);
        QCOMPARE(contents.size(), std::size_t(100));
        QCOMPARE(contents.at(marker), 1005u);
        QVERIFY(table.erase(marker));
        QVERIFY(!table.contains(marker));
        QCOMPARE(table.size(), std::size_t(99));
        QCOMPARE(*table.find(marker ^ 99u), 1099u);
        // Erased and inserted again, it starts from the new payload.
        QVERIFY(table.insert(marker, 1u).second);
        QCOMPARE(*table.find(marker), 1u);
    }
};

QTEST_APPLESS_MAIN(TestOpenAddressingTable)
#include "tst_OpenAddressingTable.moc"
