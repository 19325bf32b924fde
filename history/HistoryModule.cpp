// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/HistoryModule.h"

#include "history/AnswerStore.h"
#include "platform/text/Cp1252.h"
#include "res/Resource.h"
#include "res/Strings.h"

Module& ProgramHistoryModule() {
    static Module module(TIRLITTI_HISTORY_MODULE, kHistoryModuleSymbol);
    return module;
}

std::string HistoryNotLoaded(Module& module) {
    return FormatString(IDS_HISTORY_NOT_LOADED, {cp1252::FromUtf8(module.Error())});
}
