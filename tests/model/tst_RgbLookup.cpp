/*
 * Drives RgbLookup and a std::map through the same operations and compares return values,
 * payloads, sizes and membership, so the map defines the correct answer. Keys come from fixed-seed
 * generators or plain arithmetic, which makes a failing run repeatable. Each slot builds its own
 * tables, so the tests share no state and can run in any order.
 */
#include "model/RgbLookup.h"

#include <QtTest>

#include <map>
#include <random>

class TestRgbLookup : public QObject
{
    Q_OBJECT

private slots:
    // Against an ordered map, through growth, with transparent black and clustered keys.
    void matchesMap_data()
    {
        QTest::addColumn<int>("keys");
        QTest::addColumn<int>("expected");
        QTest::newRow("empty table grows") << 5000 << 0;
        QTest::newRow("sized up front") << 5000 << 5000;
        // Of 20000 inserts at most 13335 keys are distinct (6667 neighbours, 6667 random, one
        // zero), still far above the hint of 10, so the table has to outgrow it.
        QTest::newRow("undersized") << 20000 << 10;
    }

    void matchesMap()
    {
        QFETCH(int, keys);
        QFETCH(int, expected);
        std::mt19937 rng(8);
        RgbLookup lookup(static_cast<std::size_t>(expected));
        std::map<QRgb, quint32> reference;
        for (int i = 0; i < keys; ++i) {
            // Neighbouring colors, random ones and transparent black.
            const QRgb key = i % 3 == 0 ? 0xff000000u + quint32(i) : i % 3 == 1 ? quint32(rng()) : 0u;
            // Key 0 comes back at every third step: i = 2 stores payload 2, then i = 5 must report
            // false and point at the 2, since a repeated insert keeps the first payload as emplace
            // does.
            const auto inserted = lookup.insert(key, quint32(i));
            const bool fresh = reference.emplace(key, quint32(i)).second;
            QCOMPARE(inserted.second, fresh);
            QCOMPARE(*inserted.first, reference[key]);
        }
        QCOMPARE(lookup.size(), reference.size());
        for (const auto& entry : reference) {
            const quint32* found = lookup.find(entry.first);
            QVERIFY(found);
            QCOMPARE(*found, entry.second);
        }
        // Fresh random keys out of 2^32 are nearly all absent, so this mainly exercises lookups
        // that must miss.
        for (int i = 0; i < 1000; ++i) {
            const QRgb key = quint32(rng());
            QCOMPARE(lookup.contains(key), reference.count(key) != 0);
        }
    }

    // Inserts and erases interleaved over a small key set, so that runs of neighbouring slots
    // wrap and keys must move back over erased ones; every key is checked after every step.
    void eraseMatchesMap_data()
    {
        QTest::addColumn<int>("keyRange");
        QTest::newRow("keys within a few slots") << 24;
        QTest::newRow("keys within a few hundred slots") << 700;
    }

    void eraseMatchesMap()
    {
        QFETCH(int, keyRange);
        std::mt19937 rng(21);
        std::uniform_int_distribution<int> pickKey(0, keyRange - 1);
        RgbLookup lookup;
        std::map<QRgb, quint32> reference;
        for (int step = 0; step < 6000; ++step) {
            // Key 0 is transparent black; the others are spread like clustered image colors.
            const int k = pickKey(rng);
            const QRgb key = k == 0 ? 0u : 0xff000000u + quint32(k) * 257u;
            // Two erases to one insert keep about a third of the keys present, roughly 8 of 24, so
            // both calls often meet present and absent keys.
            if (rng() % 3 == 0) {
                QCOMPARE(lookup.insert(key, quint32(step)).second,
                         reference.emplace(key, quint32(step)).second);
            } else {
                QCOMPARE(lookup.erase(key), reference.erase(key) == 1);
            }
            QCOMPARE(lookup.size(), reference.size());
            // The sweep over the whole key range runs at steps 0, 50, 100 and so on; return values
            // and sizes are compared at every step.
            if (step % 50 != 0)
                continue;
            for (int j = 0; j < keyRange; ++j) {
                const QRgb probe = j == 0 ? 0u : 0xff000000u + quint32(j) * 257u;
                const auto expected = reference.find(probe);
                const quint32* found = lookup.find(probe);
                QCOMPARE(found != nullptr, expected != reference.end());
                if (found)
                    QCOMPARE(*found, expected->second);
            }
        }
    }

    void forEachAndUpdatePayloadsVisitEveryKeyOnce()
    {
        RgbLookup lookup;
        std::map<QRgb, quint32> reference;
        for (quint32 i = 0; i < 300; ++i) {
            const QRgb key = i == 0 ? 0u : 0xff000000u + i * 4099u;
            lookup.insert(key, i);
            // Holds the payload as it must be after the update: 1 becomes 4, while a second visit
            // would make it 13.
            reference[key] = i * 3 + 1;
        }
        lookup.erase(0xff000000u + 5u * 4099u);
        reference.erase(0xff000000u + 5u * 4099u);
        lookup.updatePayloads([](quint32 payload) { return payload * 3 + 1; });
        std::map<QRgb, quint32> visited;
        // A key visited twice fails the emplace; a key left out shows up in the map comparison
        // below.
        lookup.forEach([&](QRgb key, quint32 payload) { QVERIFY(visited.emplace(key, payload).second); });
        QCOMPARE(visited, reference);
    }

    void movedFromIsEmptyAndUsable()
    {
        RgbLookup lookup;
        lookup.insert(0, 7);
        lookup.insert(42, 9);
        RgbLookup moved = std::move(lookup);
        QCOMPARE(*moved.find(0), 7u);
        QCOMPARE(*moved.find(42), 9u);
        QCOMPARE(lookup.size(), std::size_t(0));
        QVERIFY(!lookup.find(0));
        QVERIFY(!lookup.find(42));
        // Gives no result to compare; the call only has to return normally on the emptied table.
        lookup.prefetch(42);
        lookup.insert(42, 1);
        QCOMPARE(*lookup.find(42), 1u);
        moved.clear();
        QVERIFY(!moved.contains(42));
    }
};

QTEST_GUILESS_MAIN(TestRgbLookup)
#include "tst_RgbLookup.moc"
