/*
 * Checks the texts shown for one calculation of Jupiter: right ascension and declination padded
 * with blanks, and the labels MakeResultTexts builds from JupiterData and GeocentricPlace. It also
 * checks the spoken forms, which drop that padding, and the description of the moons' strip.
 * Expected texts write blanks as middle dots through Blanks, so their number can be seen. Minutes
 * and arcminutes are cut, not rounded, both on screen and in words.
 */
#include "presentation/results_text.h"

#include <gtest/gtest.h>

#include <string>

namespace presentation {
namespace {

// The expected texts write each blank as a middle dot, so that they can be
// counted.
std::string Blanks(std::string text) {
  const std::string dot = "\u00B7";
  // The dot is two bytes in UTF-8 and the blank is one, so the next search starts from the blank
  // just written.
  for (auto at = text.find(dot); at != std::string::npos; at = text.find(dot, at)) {
    text.replace(at, dot.size(), " ");
  }
  return text;
}

TEST(ResultsTextTest, RightAscensionCutsTheMinutes) {
  struct Case {
    double hours;
    const char* text;
  };
  // 13.999 h is 59.94 minutes, cut to 59. 23.9999 h stays 23 h 59 min rather than rounding up to
  // 24 h.
  const Case cases[] = {
      {5.4, "··5·h··24·min"},      {13.999, "··13·h··59·min"}, {0, "··0·h··0·min"},
      {23.9999, "··23·h··59·min"}, {12.0, "··12·h··0·min"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RightAscensionText(c.hours), Blanks(c.text)) << c.hours;
  }
}

TEST(ResultsTextTest, DeclinationKeepsTheSignOfASmallNegativeAngle) {
  struct Case {
    double degrees;
    const char* text;
  };
  // -0.5° keeps its minus, though its whole degrees are 0.
  const Case cases[] = {
      {-12.5, "·-12·°··30·'"},    {3.25, "··3·°··15·'"}, {-0.5, "·-0·°··30·'"},
      {0.5, "··0·°··30·'"},       {0, "··0·°··0·'"},     {-12, "·-12·°··0·'"},
      {-23.4499, "·-23·°··26·'"},  // 26.994 minutes are cut to 26
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DeclinationText(c.degrees), Blanks(c.text)) << c.degrees;
  }
}

TEST(ResultsTextTest, LabelsAndSketchTexts) {
  struct Case {
    const char* what;
    classic::JupiterData data;
    std::string ResultTexts::*label;
    const char* text;
  };
  // Sets one field through a member pointer and leaves the rest at their defaults.
  const auto with = [](auto field, double value) {
    classic::JupiterData data;
    data.*field = value;
    return data;
  };
  using classic::JupiterData;
  // SystemII's 172.9957 rounds to 173.00, whose zeros are dropped while the point stays. A
  // magnitude that rounds to 0 loses its minus and gets a leading blank, and so does a
  // non-negative phase.
  const Case cases[] = {
      {"distance", with(&JupiterData::Distance, 4.2163), &ResultTexts::Distance, "4.216·AU"},
      {"light time", with(&JupiterData::LightTime, 34.7666), &ResultTexts::LightTime, "34.77·min"},
      {"System I", with(&JupiterData::SystemI, 123.456), &ResultTexts::SystemI, "123.46°"},
      {"System II", with(&JupiterData::SystemII, 172.9957), &ResultTexts::SystemII, "173.°"},
      {"magnitude", with(&JupiterData::Magnitude, -2.34), &ResultTexts::Magnitude, "-2.3"},
      {"whole magnitude", with(&JupiterData::Magnitude, -2.04), &ResultTexts::Magnitude, "-2"},
      {"magnitude near 0", with(&JupiterData::Magnitude, -0.04), &ResultTexts::Magnitude, "·0"},
      {"phase", with(&JupiterData::PhaseAngle, 10.46), &ResultTexts::Phase, "·10.5°"},
      {"phase near 0", with(&JupiterData::PhaseAngle, 0.04), &ResultTexts::Phase, "·0°"},
      {"equatorial diameter", with(&JupiterData::EquatorialDiameter, 46.876),
       &ResultTexts::EquatorialDiameter, "46.88''"},
      {"polar diameter", with(&JupiterData::PolarDiameter, 43.838), &ResultTexts::PolarDiameter,
       "43.8''"},
  };
  for (const Case& c : cases) {
    // Each case reads only its own label, and the GeocentricPlace stays default.
    const ResultTexts texts = MakeResultTexts(c.data, classic::GeocentricPlace{});
    EXPECT_EQ(texts.*c.label, Blanks(c.text)) << c.what;
  }
}

TEST(ResultsTextTest, EveryFieldComesFromItsOwnValue) {
  // Every field gets a different value, so a label fed from the wrong field would show.
  classic::JupiterData data;
  data.Distance = 4.2163;
  data.LightTime = 34.7666;
  data.EquatorialDiameter = 46.876;
  data.PolarDiameter = 43.838;
  data.SystemI = 123.456;
  data.SystemII = 172.9957;
  data.PhaseAngle = 10.46;
  data.Magnitude = -2.34;
  classic::GeocentricPlace place;
  place.RightAscension = 5.4;
  place.Declination = -12.5;
  place.Distance = 9.9;  // the data frame shows JupiterData.Distance

  const ResultTexts texts = MakeResultTexts(data, place);
  EXPECT_EQ(texts.SystemI, "123.46°");
  EXPECT_EQ(texts.SystemII, "173.°");
  EXPECT_EQ(texts.Distance, "4.216 AU");
  EXPECT_EQ(texts.LightTime, "34.77 min");
  EXPECT_EQ(texts.RightAscension, Blanks("··5·h··24·min"));
  EXPECT_EQ(texts.Declination, Blanks("·-12·°··30·'"));
  EXPECT_EQ(texts.SpokenDeclination, "-12 degrees 30 arcminutes");
  EXPECT_EQ(texts.Magnitude, "-2.3");
  EXPECT_EQ(texts.Phase, " 10.5°");
  EXPECT_EQ(texts.EquatorialDiameter, "46.88''");
  EXPECT_EQ(texts.PolarDiameter, "43.8''");
}

TEST(ResultsTextTest, SpokenValuesDropThePaddingOfTheScreen) {
  struct Case {
    const char* caption;
    const char* value;
    const char* spoken;
  };
  // An empty value, as before the first calculation, gives the caption alone with no colon.
  const Case cases[] = {
      {"Distance", "4.621 AU", "Distance: 4.621 AU"},
      {"Right ascension", "··5·h··24·min", "Right ascension: 5 h 24 min"},
      {"Declination", "·-0·°··30·'", "Declination: -0 ° 30 '"},
      {"Phase angle", "·0°", "Phase angle: 0°"},
      {"Magnitude", "", "Magnitude"},  // before the first calculation
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SpokenValue(c.caption, Blanks(c.value)), c.spoken) << c.caption;
  }
  // SpokenDiameter turns the two primes into the word arcseconds.
  EXPECT_EQ(SpokenDiameter("Polar diameter", "43.8''"), "Polar diameter: 43.8 arcseconds");
  EXPECT_EQ(SpokenDiameter("Equatorial diameter", "46.88''"),
            "Equatorial diameter: 46.88 arcseconds");
}

// Spoken in words, cut as the screen cuts them, with the sign of a
// declination just south of the equator.
TEST(ResultsTextTest, DeclinationIsSpokenInDegreesAndArcminutes) {
  struct Case {
    double degrees;
    const char* spoken;
  };
  // 1.02° gives 1.2 arcminutes, cut to 1 and said in the singular. -1.999° gives 59.94, cut to 59.
  // The double nearest 23.4 lies just below it, and its minutes come out as 23.
  const Case cases[] = {
      {8.599, "8 degrees 35 arcminutes"},       {3.25, "3 degrees 15 arcminutes"},
      {-12.5, "-12 degrees 30 arcminutes"},     {-0.5, "-0 degrees 30 arcminutes"},
      {0.0, "0 degrees 0 arcminutes"},          {1.02, "1 degree 1 arcminute"},
      {-1.999, "-1 degree 59 arcminutes"},      {23.4, "23 degrees 23 arcminutes"},
      {-23.99999, "-23 degrees 59 arcminutes"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SpokenDeclination(c.degrees), c.spoken) << c.degrees;
  }
  // The words say what the label shows: "·-12·°··30·'".
  EXPECT_EQ(SpokenText(DeclinationText(-12.5)), "-12 \u00B0 30 '");
  EXPECT_EQ(SpokenText(Blanks("··5·h··24·min")), "5 h 24 min");
  EXPECT_EQ(SpokenText(""), "");
}

TEST(ResultsTextTest, StripDescriptionGivesSideOffsetAndDisc) {
  // X grows toward the west; the strip draws a moon over the disc below one radius.
  classic::MoonPositions moons;
  // Io's 5.2349 radii west prints as 5.2. Europa at -0.64 is within one radius and so within the
  // disc's width. Ganymede at exactly 1.0 is not below one radius and counts as clear.
  moons.X = {5.2349, -0.64, 1.0, -26.08};
  moons.Y = {0.1, -0.2, 0.3, 1.2};
  EXPECT_EQ(MoonStripDescription(moons),
            "Io (I): 5.2 Jupiter radii west, clear of the disc. "
            "Europa (II): 0.6 Jupiter radii east, within the disc's width. "
            "Ganymede (III): 1.0 Jupiter radii west, clear of the disc. "
            "Callisto (IV): 26.1 Jupiter radii east, clear of the disc.");

  // Rounding to one decimal: a moon all but on the centre line has no side,
  // and one just inside the limb rounds to 1.0 yet stands on the disc.
  moons.X = {0.04, -0.999, -0.04, 40.0};
  // 0.04 and -0.04 round to 0.0 and get no side. -0.999 prints as 1.0 east, yet, being under one
  // radius, it is within the disc's width.
  EXPECT_EQ(MoonStripDescription(moons),
            "Io (I): on the centre line, within the disc's width. "
            "Europa (II): 1.0 Jupiter radii east, within the disc's width. "
            "Ganymede (III): on the centre line, within the disc's width. "
            "Callisto (IV): 40.0 Jupiter radii west, clear of the disc.");
}

}  // namespace
}  // namespace presentation
