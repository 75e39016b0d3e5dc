/*
 * Tests PaletteGroup in two ways: small cases with results worked out by hand, and seeded random
 * edits made both to a PaletteGroup and to a plain oracle::Group that must show the same. Groups
 * write remapped colors into the PaletteColor objects they hold, so two groups that are compared
 * get separate objects of equal value. Many cases turn on when that writing happens: editing the
 * recipe through its reference leaves the remapped colors stale, while UpdateRemaps,
 * SetRemapParams and RemoveColor bring them up to date. The generated cases reduce both sides to
 * one snapshot of positions and 16-bit colors, which makes different objects comparable.
 */
#include "model/PaletteGroup.h"

#include "GroupOracle.h"

#include <QtTest>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <vector>

namespace {

using ColorList = std::vector<std::shared_ptr<PaletteColor>>;

// Arguments are fractions from 0 to 1. The conversion leaves a color of Rgb spec, the same spec
// that the centroid case expects back.
std::shared_ptr<PaletteColor> hsv(double h, double s, double v)
{
    return std::make_shared<PaletteColor>(QColor::fromHsvF(h, s, v).convertTo(QColor::Rgb));
}

std::shared_ptr<PaletteColor> rgb(int r, int g, int b)
{
    return std::make_shared<PaletteColor>(QColor(r, g, b));
}

// Shorter way round the hue circle, for two hues from 0 to 1. For 0.999 and 0.0 the turn is 0.999,
// so the result is 1.0 - 0.999 = 0.001; a plain difference would call two near-identical reds far
// apart.
double hueDistance(double a, double b)
{
    const double turn = std::abs(a - b);
    return std::min(turn, 1.0 - turn);
}

// Snapshot in member order at 8 bits per channel, alpha included. The values are copied, so a
// later recompute of the same color objects cannot change a snapshot taken before it.
std::vector<QRgb> remappedOf(const PaletteGroup& group)
{
    std::vector<QRgb> result;
    for (const auto& color : group.GetAllColors())
        result.push_back(color->GetRemappedColor().rgba());
    return result;
}

// Random colors for the generated cases: grays (hue -1), colors spread round the hue circle,
// colors whose hues lie either side of red, partly transparent ones, and objects that repeat
// another's value.
std::vector<QColor> poolOf(std::mt19937& rng, int count)
{
    // Kinds 4 and 5 both land in the default branch, so plain opaque colors are drawn about twice
    // as often as another kind.
    std::uniform_int_distribution<int> channel(0, 255), kind(0, 5);
    std::uniform_real_distribution<double> unit(0.0, 1.0), nearRed(-0.08, 0.08);
    std::vector<QColor> pool;
    while (int(pool.size()) < count) {
        switch (kind(rng)) {
        case 0: {
            const int level = channel(rng);
            pool.push_back(QColor(level, level, level));
            break;
        }
        case 1: {
            // A negative offset wraps to the top of the hue range: -0.05 becomes 0.95. Saturation
            // and value stay at 0.2 or more, so these colors keep a real hue and do not turn gray.
            const double offset = nearRed(rng);
            pool.push_back(QColor::fromHsvF(offset < 0 ? 1.0 + offset : offset, 0.2 + 0.8 * unit(rng),
                                            0.2 + 0.8 * unit(rng))
                               .convertTo(QColor::Rgb));
            break;
        }
        case 2:
            // The alpha runs from 1 to 254: a draw of 253 gives 254, and a draw of 254 starts
            // again at 1. This kind is therefore neither opaque nor fully transparent.
            pool.push_back(QColor(channel(rng), channel(rng), channel(rng), 1 + channel(rng) % 254));
            break;
        case 3:
            // With nothing to repeat yet, the case falls through to a fresh opaque color, which
            // also avoids a modulo by zero.
            if (!pool.empty()) {
                pool.push_back(pool[std::size_t(channel(rng)) % pool.size()]);
                break;
            }
            [[fallthrough]];
        default:
            pool.push_back(QColor(channel(rng), channel(rng), channel(rng)));
        }
    }
    return pool;
}

// Everything a group shows, colors at full precision, with members told apart by their place
// in the pool that both groups draw from.
struct Observed
{
    std::vector<int> members;
    std::vector<bool> contained;
    // Colors are held as packed 16-bit channels, so a difference too small to show in 8 bits still
    // makes two snapshots unequal.
    quint64 centroid = 0, remapCentroid = 0;
    std::vector<quint64> remapped;

    bool operator==(const Observed& o) const
    {
        return members == o.members && contained == o.contained && centroid == o.centroid &&
               remapCentroid == o.remapCentroid && remapped == o.remapped;
    }
};

// Takes the parts of a group rather than the group itself, because the two group classes name
// their methods differently. The pool passed in must be the one this group's members came from.
Observed observe(const ColorList& members, const ColorList& pool,
                 const std::function<bool(const QColor&)>& contains, const QColor& centroid,
                 const QColor& remapCentroid)
{
    // Keyed by object address, so two pool entries of equal value keep different places. A member
    // from outside the pool makes the at() below throw.
    std::map<const PaletteColor*, int> place;
    for (std::size_t i = 0; i < pool.size(); ++i)
        place[pool[i].get()] = int(i);
    Observed seen;
    for (const auto& color : members)
        seen.members.push_back(place.at(color.get()));
    // Goes over the whole pool and not just the members, so a remapped color left behind in a
    // removed object, or written into an object that never belonged, is compared too.
    for (const auto& color : pool) {
        seen.contained.push_back(contains(color->GetColor()));
        seen.remapped.push_back(color->GetRemappedColor().rgba64());
    }
    // One more membership question, about a color chosen without regard to the pool, so that the
    // answer for a likely stranger is compared as well.
    seen.contained.push_back(contains(QColor(1, 2, 3, 4)));
    seen.centroid = centroid.rgba64();
    seen.remapCentroid = remapCentroid.rgba64();
    return seen;
}

} // namespace

// Each slot builds its own groups and colors, so the cases depend on no running order. QtTest runs
// a slot ending in _data first to supply the rows of the slot it is named after.
class TestPaletteGroup : public QObject
{
    Q_OBJECT

private slots:
    void centroid_data()
    {
        QTest::addColumn<std::vector<double>>("hues");
        QTest::addColumn<double>("saturation");
        QTest::addColumn<double>("hue");
        // Across red, 0.9 counts as -0.1, and (-0.1 + 0.2) / 2 = 0.05. A plain mean would give
        // 0.55, on the opposite side of the circle.
        QTest::newRow("hues 0.9 and 0.2 average to 0.05") << std::vector<double>{0.9, 0.2} << 0.6 << 0.05;
        QTest::newRow("hues 0.3 and 0.5 average to 0.4") << std::vector<double>{0.3, 0.5} << 0.6 << 0.4;
        // A plain mean would give 0.5, which is cyan.
        QTest::newRow("hues either side of red average to red")
            << std::vector<double>{0.1, 0.9} << 0.6 << 0.0;
        QTest::newRow("single member") << std::vector<double>{0.7} << 0.6 << 0.7;
    }

    void centroid()
    {
        QFETCH(std::vector<double>, hues);
        QFETCH(double, saturation);
        QFETCH(double, hue);
        ColorList colors;
        for (double h : hues)
            colors.push_back(hsv(h, saturation, 0.8));
        const PaletteGroup group(colors);
        const QColor centroid = group.GetOriginalColorCentroid();
        QVERIFY(centroid.isValid());
        QCOMPARE(centroid.spec(), QColor::Rgb);
        QCOMPARE(centroid.alpha(), 255);
        // Compared round the circle because a centroid at red may come out just below 1.0 as well
        // as just above 0.0. The small tolerance allows for rounding between HSV and RGB.
        QVERIFY2(hueDistance(centroid.hueF(), hue) < 0.002, qPrintable(QString::number(centroid.hueF())));
        QVERIFY(std::abs(centroid.saturationF() - saturation) < 0.002);
        QVERIFY(std::abs(centroid.valueF() - 0.8) < 0.002);
    }

    void grayGroupHasGrayCentroid()
    {
        const PaletteGroup group({rgb(40, 40, 40), rgb(200, 200, 200)});
        const QColor centroid = group.GetOriginalColorCentroid();
        QCOMPARE(centroid.saturation(), 0);
        QCOMPARE(centroid.red(), centroid.blue());
        // Value is averaged even where no member has a hue: (40 + 200) / 2 = 120, and 120 / 255 is
        // about 0.47.
        QVERIFY(std::abs(centroid.valueF() - (40 + 200) / 2.0 / 255.0) < 0.002);
    }

    void emptyGroupHasBlackCentroid()
    {
        const PaletteGroup group(ColorList{});
        // With no members there is nothing to average, yet the centroid must still be a valid,
        // opaque color.
        QCOMPARE(group.GetOriginalColorCentroid().rgba(), qRgba(0, 0, 0, 255));
        QCOMPARE(group.GetColorCount(), 0);
    }

    void constructorRemapsAndIndexes()
    {
        PaletteGroupRemapParams params;
        // Four handles go in and three members are expected: the empty handle is dropped, not
        // stored.
        const ColorList colors{rgb(200, 10, 10), rgb(10, 200, 10), nullptr, rgb(10, 10, 200)};
        PaletteGroup group(colors);
        QCOMPARE(group.GetColorCount(), 3);
        QVERIFY(group.GetRemapParams() == params);
        QVERIFY(group.ContainsColor(QColor(10, 200, 10)));
        // Membership goes by the full value, alpha included, so the same red, green and blue at
        // alpha 128 is a different color.
        QVERIFY(!group.ContainsColor(QColor(10, 200, 10, 128)));
        // The reset recipe reproduces the members.
        for (const auto& color : group.GetAllColors())
            QCOMPARE(color->GetRemappedColor().rgba(), color->GetColor().rgba());
    }

    void addColorWithKnownValueChangesNothing()
    {
        const auto first = rgb(200, 10, 10);
        PaletteGroup group({first, rgb(10, 200, 10)});
        group.GetRemapParams().hueShift = 0.5f; // left stale on purpose: no recompute may happen
        const auto before = remappedOf(group);
        // A new object with a known value. Had a recompute run, the half-turn hue shift would have
        // turned the red member towards cyan, so unchanged remapped colors show that none did.
        group.AddColor(rgb(200, 10, 10));
        QCOMPARE(group.GetColorCount(), 2);
        // Compares handles, not values: the group keeps the object it already had.
        QCOMPARE(group.GetAllColors().front(), first);
        QCOMPARE(remappedOf(group), before);
    }

    void addColorAppendsAndRecomputes()
    {
        PaletteGroup group({rgb(200, 10, 10)});
        const QColor before = group.GetOriginalColorCentroid();
        const auto added = rgb(10, 10, 200);
        group.AddColor(added);
        QCOMPARE(group.GetColorCount(), 2);
        QCOMPARE(group.GetAllColors().back(), added);
        // The centroid is read without calling UpdateRemaps, so adding a new value must refresh it
        // by itself.
        QVERIFY(group.GetOriginalColorCentroid() != before);
    }

    void removeLastColorThrows()
    {
        const auto only = rgb(1, 2, 3);
        PaletteGroup group({only});
        try {
            group.RemoveColor(only);
            // Reached only if the removal did not throw; QFAIL records the failure and leaves the
            // function.
            QFAIL("no exception");
        } catch (const std::runtime_error& error) {
            QCOMPARE(QString::fromLatin1(error.what()),
                     QStringLiteral("Cannot remove the last color from a group!"));
        }
        // The refusal has to come before any change: the count and the membership lookup must both
        // still know the color.
        QCOMPARE(group.GetColorCount(), 1);
        QVERIFY(group.ContainsColor(only->GetColor()));
    }

    void removeColorKeepsOrder()
    {
        const ColorList colors{rgb(1, 0, 0), rgb(2, 0, 0), rgb(3, 0, 0), rgb(4, 0, 0)};
        PaletteGroup group(colors);
        group.RemoveColor(colors[1]);
        // Removal closes the gap and keeps the rest in order. Filling the gap with the last member
        // would give 1, 4, 3 instead of 1, 3, 4.
        QCOMPARE(group.GetAllColors(), (ColorList{colors[0], colors[2], colors[3]}));
        QVERIFY(!group.ContainsColor(colors[1]->GetColor()));
    }

    // Only the very object is removed; one with the same value is not a member.
    void removeNonMemberStillRecomputes()
    {
        const auto member = rgb(200, 10, 10);
        PaletteGroup group({member, rgb(10, 200, 10)});
        const auto staleRemaps = remappedOf(group);
        group.GetRemapParams().valueShift = -0.5f;
        // Shows that the edit through the reference did not recompute anything, so the change seen
        // at the end can only come from RemoveColor.
        QCOMPARE(remappedOf(group), staleRemaps);
        // The membership lookup goes by value but removal goes by object, so this equal-valued
        // stranger takes nothing out and the count stays at 2.
        group.RemoveColor(rgb(200, 10, 10));
        QCOMPARE(group.GetColorCount(), 2);
        QVERIFY(remappedOf(group) != staleRemaps);
    }

    void editedRecipeIsStaleUntilUpdate()
    {
        PaletteGroup group({hsv(0.2, 0.5, 0.5), hsv(0.3, 0.5, 0.5)});
        const auto before = remappedOf(group);
        group.GetRemapParams().hueShift = 0.25f;
        QCOMPARE(remappedOf(group), before);
        group.UpdateRemaps();
        QVERIFY(remappedOf(group) != before);
        // The original hues 0.2 and 0.3 average to 0.25, and the shift of 0.25 brings the remapped
        // centroid to 0.5.
        QVERIFY(hueDistance(group.GetRemapColorCentroid().hueF(), 0.5) < 0.002);
    }

    void setRemapParamsReplacesAllFields()
    {
        PaletteGroup group({hsv(0.2, 0.5, 0.5)});
        // Every number differs from the others and from its neighbors, so a field that was skipped
        // or swapped with another would break the equality below.
        const PaletteGroupRemapParams params{0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, true};
        group.SetRemapParams(params);
        QVERIFY(group.GetRemapParams() == params);
        // The transparent flag overrides the other fields: the result is zero in all four
        // channels, not the shifted color with its alpha cleared.
        QCOMPARE(group.GetAllColors().front()->GetRemappedColor().rgba(), qRgba(0, 0, 0, 0));
    }

    void keyColor_data()
    {
        QTest::addColumn<QColor>("key");
        QTest::newRow("blue") << QColor(30, 60, 220);
        // The members' hues lie around 0.1, so reaching 0.95 directly would take a shift of about
        // 0.85. The short way crosses red with about -0.15, which is what the limit of half a turn
        // in the test demands.
        QTest::newRow("dark orange across red") << QColor::fromHsvF(0.95, 0.7, 0.4).convertTo(QColor::Rgb);
        QTest::newRow("gray") << QColor(90, 90, 90);
    }

    void keyColor()
    {
        QFETCH(QColor, key);
        PaletteGroup group({hsv(0.05, 0.6, 0.6), hsv(0.15, 0.4, 0.8)});
        // Set before the key color is applied, to show that working out a recipe from a key keeps
        // a scale already chosen.
        group.GetRemapParams().hueScale = 0.5f;
        group.SetRemapParams(key);
        QCOMPARE(group.GetRemapParams().hueScale, 0.5f);
        QVERIFY(std::abs(group.GetRemapParams().hueShift) <= 0.5f);
        const QColor centroid = group.GetRemapColorCentroid();
        // One 8-bit step per channel is allowed, since the key passes through HSV and float recipe
        // fields before it comes back as RGB.
        QVERIFY2(std::abs(centroid.red() - key.red()) <= 1 && std::abs(centroid.green() - key.green()) <= 1 &&
                     std::abs(centroid.blue() - key.blue()) <= 1,
                 qPrintable(centroid.name()));
    }

    // Whether the recipe comes from the sliders or from a key color, each member keeps its own
    // alpha: a sprite's soft edge stays soft in every recolor.
    void membersKeepTheirAlpha_data()
    {
        QTest::addColumn<bool>("fromKeyColor");
        QTest::addColumn<bool>("transparent");
        QTest::newRow("key color") << true << false;
        QTest::newRow("shifted and scaled recipe") << false << false;
        QTest::newRow("key color on a transparent group") << true << true;
    }

    void membersKeepTheirAlpha()
    {
        QFETCH(bool, fromKeyColor);
        QFETCH(bool, transparent);
        // Opaque, half and nearly transparent members in one group, so an alpha taken from the
        // centroid, the key color or a neighbor would show up in at least two of them.
        const ColorList members{std::make_shared<PaletteColor>(QColor(200, 40, 40, 255)),
                                std::make_shared<PaletteColor>(QColor(180, 60, 30, 128)),
                                std::make_shared<PaletteColor>(QColor(150, 20, 50, 3))};
        PaletteGroup group(members);
        // Also applied in the key color rows, where the key then lands on top of it. That is how
        // those rows check that a key color leaves the transparent flag alone.
        group.SetRemapParams(PaletteGroupRemapParams{0.1f, 0.2f, -0.1f, 1.5f, 0.5f, 2.0f, transparent});
        if (fromKeyColor)
            group.SetRemapParams(QColor(30, 60, 220));
        QCOMPARE(group.GetRemapParams().transparent, transparent);
        for (const auto& color : members) {
            const QColor remapped = color->GetRemappedColor();
            QCOMPARE(remapped.alpha(), transparent ? 0 : color->GetColor().alpha());
            if (transparent)
                QCOMPARE(remapped.rgba(), qRgba(0, 0, 0, 0));
        }
        if (!transparent) {
            // The recipe changed the colors themselves, not only kept them.
            QVERIFY(members[1]->GetRemappedColor().rgb() != members[1]->GetColor().rgb());
        }
    }

    // Generated sequences of edits, lists with repeated objects and repeated values included,
    // on the group and on the plain one; both must show the same after every edit.
    void matchesPlainGroup()
    {
        // The fixed seed repeats the same sequence on each run with the same standard library, so
        // the round and step in a failure message can be found again.
        std::mt19937 rng(31);
        for (int round = 0; round < 300; ++round) {
            const std::vector<QColor> values = poolOf(rng, 4 + round % 40);
            // Entry k of both lists has the same value but is a different object. Were the objects
            // shared, the group updated last would overwrite the other's remapped colors and hide
            // a difference.
            ColorList pool, twins;
            for (const QColor& value : values) {
                pool.push_back(std::make_shared<PaletteColor>(value));
                twins.push_back(std::make_shared<PaletteColor>(value));
            }
            std::uniform_int_distribution<std::size_t> pick(0, pool.size() - 1);
            ColorList list, twinList;
            // Zero gives an empty group to start from. A size above the pool's forces repeated
            // objects: seven picks from a pool of four must hit one twice.
            const int size = std::uniform_int_distribution<int>(0, int(pool.size()) + 3)(rng);
            for (int i = 0; i < size; ++i) {
                const std::size_t k = pick(rng);
                list.push_back(pool[k]);
                twinList.push_back(twins[k]);
            }
            PaletteGroup group(list);
            oracle::Group plain(twinList);

            for (int step = 0; step < 12; ++step) {
                const std::size_t k = pick(rng);
                bool thrown = false, plainThrown = false;
                // Two of the five choices remove a color, so small groups shrink towards their
                // last member, where removal is refused.
                switch (std::uniform_int_distribution<int>(0, 4)(rng)) {
                case 0:
                    group.AddColor(pool[k]);
                    plain.addColor(twins[k]);
                    break;
                case 1:
                case 2:
                    try {
                        group.RemoveColor(pool[k]);
                    } catch (const std::runtime_error&) {
                        thrown = true;
                    }
                    // Each removal has its own try block; in a shared one, a throw from the first
                    // would skip the second and let the two groups drift apart.
                    try {
                        plain.removeColor(twins[k]);
                    } catch (const std::runtime_error&) {
                        plainThrown = true;
                    }
                    break;
                case 3: {
                    std::uniform_real_distribution<float> shift(-0.7f, 0.7f), scale(0.0f, 2.5f);
                    // The values in the braces are drawn from left to right, so the generator is
                    // used in a fixed order. Steps 0, 5 and 10 make the recipe transparent, and a
                    // later recipe has to bring the colors back.
                    const PaletteGroupRemapParams params{shift(rng), shift(rng), shift(rng),   scale(rng),
                                                         scale(rng), scale(rng), step % 5 == 0};
                    group.SetRemapParams(params);
                    plain.setParams(params);
                    break;
                }
                default:
                    // The key is any pool value, so grays without a hue and partly transparent
                    // keys occur too.
                    group.SetRemapParams(values[k]);
                    plain.setKey(values[k]);
                }
                // Either both groups refuse the removal or neither does.
                QCOMPARE(thrown, plainThrown);
                QCOMPARE(group.GetColorCount(), plain.count());
                const Observed seen = observe(
                    group.GetAllColors(), pool, [&](const QColor& c) { return group.ContainsColor(c); },
                    group.GetOriginalColorCentroid(), group.GetRemapColorCentroid());
                const Observed expected = observe(
                    plain.members(), twins, [&](const QColor& c) { return plain.contains(c); },
                    plain.centroid(), plain.remapCentroid());
                QVERIFY2(seen == expected,
                         qPrintable(QStringLiteral("round %1 step %2").arg(round).arg(step)));
            }
        }
    }

    // A recipe worked out without being applied gives what applying it gives, to the bit, and
    // leaves the group as it was. Twin colors of the same values take the recipe applied.
    void recipeWorkedOutMatchesRecipeApplied()
    {
        std::mt19937 rng(57);
        std::uniform_real_distribution<float> shift(-0.7f, 0.7f), scale(0.0f, 2.5f);
        // Draws six numbers from the shared generator on each call, so the order in which the two
        // recipes below are made decides their values.
        const auto randomRecipe = [&](bool transparent) {
            return PaletteGroupRemapParams{shift(rng), shift(rng), shift(rng), scale(rng),
                                           scale(rng), scale(rng), transparent};
        };
        for (int round = 0; round < 200; ++round) {
            const std::vector<QColor> values = poolOf(rng, 1 + round % 30);
            ColorList list, twins;
            for (const QColor& value : values) {
                list.push_back(std::make_shared<PaletteColor>(value));
                twins.push_back(std::make_shared<PaletteColor>(value));
            }
            // The two flags follow different cycles, so the rounds cover opaque to transparent,
            // transparent to opaque, and at rounds 0, 77 and 154 transparent to transparent.
            const PaletteGroupRemapParams current = randomRecipe(round % 11 == 0);
            const PaletteGroupRemapParams other = randomRecipe(round % 7 == 0);
            const PaletteGroup group(list, current);
            const std::vector<QRgb> before = remappedOf(group);

            const std::vector<QRgb> worked = group.remappedValuesUnder(other);
            // Working out the recipe must write nothing into the members, and the group must still
            // hold its own recipe.
            QCOMPARE(remappedOf(group), before);
            QVERIFY(group.GetRemapParams() == current);

            // Starts from the same recipe as the other group before taking the new one, so a
            // result that built on the previously remapped colors instead of the original ones
            // would differ.
            PaletteGroup applied(twins, current);
            applied.SetRemapParams(other);
            QVERIFY2(worked == remappedOf(applied), qPrintable(QStringLiteral("round %1").arg(round)));
            // The comparison above sees 8-bit values only. Here each color is worked out alone
            // from the group's centroid and compared at 16 bits per channel.
            const PaletteColor::HsvReading centroid =
                PaletteColor::hsvReadingOf(group.GetOriginalColorCentroid());
            for (std::size_t i = 0; i < list.size(); ++i)
                QCOMPARE(quint64(list[i]->remappedUnder(centroid, other).rgba64()),
                         quint64(twins[i]->GetRemappedColor().rgba64()));
        }
    }

    // Every hue reading the toolkit can give, alone and beside its opposite's neighbour.
    void centroidOfEveryHueMatchesPlainSum()
    {
        // QColor stores hue in hundredths of a degree, hence 36000 steps round the circle.
        for (int hue = 0; hue < 36000; ++hue) {
            const QColor color = QColor::fromHsvF(hue / 36000.0, 0.75, 0.6).convertTo(QColor::Rgb);
            // The partner turns seven times as fast and so meets the first hue at many angles. At
            // 3000 it is 21000, exactly opposite, where a circular average is least settled; at
            // 6000 it is 42000 % 36000 = 6000, the same hue.
            const QColor other =
                QColor::fromHsvF((hue * 7 % 36000) / 36000.0, 0.5, 0.9).convertTo(QColor::Rgb);
            const ColorList list{std::make_shared<PaletteColor>(color),
                                 std::make_shared<PaletteColor>(other)};
            const ColorList twins{std::make_shared<PaletteColor>(color),
                                  std::make_shared<PaletteColor>(other)};
            const PaletteGroup group(list);
            const oracle::Group plain(twins);
            // Compared by hand so that a failure names the hue, and so that the message is built
            // only when it is needed.
            if (group.GetOriginalColorCentroid().rgba64() != plain.centroid().rgba64())
                QFAIL(qPrintable(QStringLiteral("hue %1").arg(hue)));
        }
    }
};

// Runs without a GUI application, since QColor arithmetic needs no display.
QTEST_GUILESS_MAIN(TestPaletteGroup)
#include "tst_PaletteGroup.moc"
