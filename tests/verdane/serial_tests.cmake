# Read by CTest after the suite's tests are listed: these tests read the log file that
# every process of the suite writes, so they run while no other test runs.
set_tests_properties("RoadLogTest.TheFirstTwoFarmDaysOfANewGameLogNothingMissing" PROPERTIES RUN_SERIAL TRUE)
set_tests_properties("FlyCatcherPlayTest.TheWindowShowsTheMeadowWhileBugsAreCaught" PROPERTIES RUN_SERIAL TRUE)
# The second farm day plays the save that the replay of the first day checks (and, with
# VERDANE_UPDATE_DAY_DEMO set, records anew): it runs after it.
set_tests_properties("DayDemoTest.TheSavedFirstDayPlaysItsSecondDay" PROPERTIES
                     DEPENDS "DayDemoTest.TheRecordedFirstDayReplaysToTheSameSaves")
set_tests_properties("RoadLogTest.TheBakersQuestWithBothMiniGamesABouquetSoldAndTheSavedGameTakenUpAgain" PROPERTIES
                     RUN_SERIAL TRUE)
# The replay waits for the loader threads on the wall clock before each update: run alone, a
# busy machine never holds it past that wait.
set_tests_properties("DayDemoTest.TheRecordedFirstDayReplaysToTheSameSaves" PROPERTIES RUN_SERIAL TRUE)
