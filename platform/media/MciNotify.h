#pragma once

class CDialog;

// Hands MM_MCINOTIFY to the owner's window through the event loop. A window
// that is gone by then, or that did not exist, gets nothing, as a message to
// a destroyed window was lost.
void PostMciNotify(CDialog* owner);
