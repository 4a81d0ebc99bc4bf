/*
 * Polls the shared BackHandler once per frame from each listener.
 */
#include "shell/BackListener.h"

#include "shell/BackHandler.h"

void BackListener::Update() {
    BackHandler::_instance.PopScene();
}
