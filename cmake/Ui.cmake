# The windows, the sound and the application: everything that needs Qt
# widgets or GStreamer.
pkg_check_modules(GST REQUIRED IMPORTED_TARGET gstreamer-1.0)
pkg_check_modules(CDIO REQUIRED IMPORTED_TARGET libcdio)

add_library(tirlitti_ui STATIC
  platform/msgbox/QtMessageBox.cpp
  platform/timer/TimerClock.cpp
  platform/timer/QtTimerClock.cpp
  platform/ui/CWnd.cpp
  platform/ui/CDialog.cpp
  platform/ui/CWinApp.cpp
  platform/ui/DialogWindow.cpp
  platform/ui/Controls.cpp
  platform/media/MediaBackend.cpp
  platform/media/PlayPipeline.cpp
  platform/media/GstFileWindow.cpp
  platform/media/GstCdWindow.cpp
  platform/media/GstMediaBackend.cpp
  sound/CBirdSoundPlayer.cpp
  res/Templates.cpp
  res/Resources.cpp
  app/CTirlittiApp.cpp
  app/CTirlittiDlg.cpp
  quiz/CAskBird.cpp
  lists/CValitseListaDialog.cpp
  lists/CChangeList.cpp
)
target_link_libraries(tirlitti_ui PUBLIC tirlitti_core Qt6::Widgets)
target_link_libraries(tirlitti_ui PRIVATE PkgConfig::GST PkgConfig::CDIO)
