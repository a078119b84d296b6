# Read by CTest after the suite's tests are listed.
# The second farm day plays the save that the replay of the first day checks (and, with
# VERDANE_UPDATE_DAY_DEMO set, records anew): it runs after it.
set_tests_properties("DayDemoTest.TheSavedFirstDayPlaysItsSecondDay" PROPERTIES
                     DEPENDS "DayDemoTest.TheRecordedFirstDayReplaysToTheSameSaves")
# The replay waits for the loader threads on the wall clock before each update: run alone, a
# busy machine never holds it past that wait.
set_tests_properties("DayDemoTest.TheRecordedFirstDayReplaysToTheSameSaves" PROPERTIES RUN_SERIAL TRUE)
# The rounds that play the built game for a minute or more, and the forty seeded careers of
# the balance sheet, start first in a parallel run.
set_tests_properties("RoadLogTest.TheFirstTwoFarmDaysOfANewGameLogNothingMissing"
                     "RoadLogTest.TheBakersQuestWithBothMiniGamesABouquetSoldAndTheSavedGameTakenUpAgain"
                     "FarmDayRoundTest.TwoDaysArePlayedUnderTheHudWithTheMenuThePauseAndWaterBoughtBetween"
                     "FlyCatcherPlayTest.TheWindowShowsTheMeadowWhileBugsAreCaught"
                     "SampleCampaignTest.TheSeededCareersHoldTheBalanceSheet"
                     PROPERTIES COST 500)
# The ten replays under a load of their own: alone, after the replay that may record the day
# anew.
set_tests_properties("DayDemoTest.TheKeptDayReplaysToTheSameSavesTenTimesUnderLoad" PROPERTIES RUN_SERIAL TRUE
                     DEPENDS "DayDemoTest.TheRecordedFirstDayReplaysToTheSameSaves")
