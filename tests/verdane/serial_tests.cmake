# Read by CTest after the suite's tests are listed: these tests read the log file that
# every process of the suite writes, so they run while no other test runs.
set_tests_properties("RoadLogTest.TheFirstTwoFarmDaysOfANewGameLogNothingMissing" PROPERTIES RUN_SERIAL TRUE)
