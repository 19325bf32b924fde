// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

// The texts of the answer history and its window, in Windows-1252.
enum HistoryTextId {
    // Enumerators count up from 0 in this order, so a new one in the middle shifts those below it.
    // The numbers are not those of the like-named constants in res/Resource.h: this one is 0 here
    // and 320 there.
    IDS_PROGRESS_MENU,
    IDS_PROGRESS_CAPTION,
    IDS_PROGRESS_LIST,
    IDS_PROGRESS_EVERY_LIST,
    IDS_PROGRESS_ALL_BIRDS,
    IDS_PROGRESS_CHART,
    IDS_PROGRESS_ANSWERS,
    IDS_PROGRESS_RIGHT_SHARE,
    // The week's summary has three forms: one for several answers, one for a single answer and one
    // for none, which has no share to show.
    IDS_PROGRESS_SUMMARY,
    IDS_PROGRESS_SUMMARY_ONE,
    IDS_PROGRESS_SUMMARY_NONE,
    IDS_PROGRESS_BIRDS,
    IDS_PROGRESS_BIRD,
    IDS_PROGRESS_ASKED,
    IDS_PROGRESS_RIGHT,
    IDS_PROGRESS_LAST_ASKED,
    IDS_PROGRESS_CONFUSIONS,
    IDS_PROGRESS_SINGER,
    IDS_PROGRESS_YOU_ANSWERED,
    IDS_PROGRESS_TIMES,
    IDS_PROGRESS_PLAY_BOTH,
    IDS_PROGRESS_STOP,
    IDS_PROGRESS_EMPTY,
    IDS_PROGRESS_READING,
    // From IDS_HISTORY_NOT_A_FILE on, a text is mostly a bare reason that completes a sentence
    // such as this one.
    IDS_HISTORY_CANNOT_KEEP,
    IDS_HISTORY_CANNOT_READ,
    IDS_HISTORY_SET_ASIDE,
    IDS_HISTORY_NOT_A_FILE,
    IDS_HISTORY_NEWER,
    IDS_HISTORY_DISK_FULL,
    IDS_HISTORY_READ_ONLY,
    IDS_HISTORY_CANNOT_OPEN,
    IDS_HISTORY_BUSY,
    IDS_HISTORY_IO_ERROR,
    IDS_HISTORY_CANNOT_SET_ASIDE,
    IDS_HISTORY_DAMAGED,
};

std::string HistoryText(HistoryTextId id);
// The text with %1 to %9 replaced by the arguments, as they stand.
std::string FormatHistoryText(HistoryTextId id, std::initializer_list<std::string_view> args);
