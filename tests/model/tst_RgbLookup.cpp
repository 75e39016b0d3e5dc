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
        for (int i = 0; i < 1000; ++i) {
            const QRgb key = quint32(rng());
            QCOMPARE(lookup.contains(key), reference.count(key) != 0);
        }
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
        lookup.prefetch(42);
        lookup.insert(42, 1);
        QCOMPARE(*lookup.find(42), 1u);
        moved.clear();
        QVERIFY(!moved.contains(42));
    }
};

QTEST_GUILESS_MAIN(TestRgbLookup)
#include "tst_RgbLookup.moc"
