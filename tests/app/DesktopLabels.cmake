# The end-to-end runs on an X display with a window manager, labelled so
# that `ctest -L desktop` runs them alone.
set_tests_properties(DesktopE2E.TheKeptWindowPlaceComesBackWhollyOnTheScreen
                     DesktopE2E.ResetStaysOnTheScreenAfterAToolWindow
                     DesktopE2E.ASpaceDuringARunARealClickStartedStartsNothingAgain
                     RunInputE2E.EinsetzenRunsOncePerClickWhateverIsTypedOrClickedDuringIt
                     RunInputE2E.ShorteningAndResetRunOnceAndOpenNoMenu
                     RunInputE2E.EvaluationsAndTheSlipPdfRunOncePerClick
                     RunInputE2E.AFilterPassRunsOnceAndShowsNoBox
                     RunInputE2E.ADoubleClickOnAStartThatTurnsIntoItsStopRunsItOnceToItsEnd
                     RunInputE2E.OpeningAListPutsTheFocusOnItsGrid
                     PasteE2E.EveryTextBoxTakesAPasteFromAClipboardNoProgramOwns
                     PasteE2E.AClipboardWhoseProgramGivesNoAnswerIsNamed
                     PasteE2E.AHugeOrSlowClipboardIsNamedWhileTheWindowTurns
                     PasteE2E.APageWithInvisibleCharactersReadsAsThePlainPageByEveryWayOfPasting PROPERTIES LABELS desktop)
