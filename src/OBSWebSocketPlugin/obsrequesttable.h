// The request calls of OBSWebSocketClient, one row each: OBS_REQUESTn(method, "RequestType", fields...).
// A field is (argument type, "key", rule); the rule says when the key is written (see OBSRequestField).
// Included with OBS_REQUEST0..OBS_REQUEST6 defined: once to declare the calls, once to define them.
// setInputVolume alone is written by hand: its key depends on a second argument.

// General
OBS_REQUEST0(getVersion, "GetVersion")
OBS_REQUEST0(getStats, "GetStats")
OBS_REQUEST1(broadcastCustomEvent, "BroadcastCustomEvent", (QJsonObject, "eventData", Always))
OBS_REQUEST3(callVendorRequest, "CallVendorRequest", (QString, "vendorName", Always), (QString, "requestType", Always),
             (QJsonObject, "requestData", Always))
OBS_REQUEST0(getHotkeyList, "GetHotkeyList")
OBS_REQUEST1(triggerHotkeyByName, "TriggerHotkeyByName", (QString, "hotkeyName", Always))
OBS_REQUEST2(sleep, "Sleep", (int, "sleepMillis", Always), (int, "sleepFrames", Always))
// Config
OBS_REQUEST2(getPersistentData, "GetPersistentData", (QString, "realm", Always), (QString, "slotName", Always))
OBS_REQUEST3(setPersistentData, "SetPersistentData", (QString, "realm", Always), (QString, "slotName", Always),
             (QJsonObject, "slotValue", Always))
OBS_REQUEST0(getCurrentSceneCollection, "GetSceneCollectionList")
OBS_REQUEST0(getSceneCollectionList, "GetSceneCollectionList")
OBS_REQUEST1(setCurrentSceneCollection, "SetCurrentSceneCollection", (const QString &, "sceneCollectionName", Always))
OBS_REQUEST1(createSceneCollection, "CreateSceneCollection", (QString, "sceneCollectionName", Always))
OBS_REQUEST0(getProfileList, "GetProfileList")
OBS_REQUEST1(setCurrentProfile, "SetCurrentProfile", (QString, "profileName", Always))
OBS_REQUEST1(createProfile, "CreateProfile", (QString, "profileName", Always))
OBS_REQUEST1(removeProfile, "RemoveProfile", (QString, "profileName", Always))
OBS_REQUEST2(getProfileParameter, "GetProfileParameter", (QString, "parameterCategory", Always),
             (QString, "parameterName", Always))
OBS_REQUEST3(setProfileParameter, "SetProfileParameter", (QString, "parameterCategory", Always),
             (QString, "parameterName", Always), (QString, "parameterValue", Always))
OBS_REQUEST0(getVideoSettings, "GetVideoSettings")
OBS_REQUEST1(setVideoSettings, "SetVideoSettings", (QJsonObject, "", Whole))
OBS_REQUEST0(getStreamServiceSettings, "GetStreamServiceSettings")
OBS_REQUEST2(setStreamServiceSettings, "SetStreamServiceSettings", (QString, "streamServiceType", Always),
             (QJsonObject, "streamServiceSettings", Always))
OBS_REQUEST0(getRecordDirectory, "GetRecordDirectory")
OBS_REQUEST1(setRecordDirectory, "SetRecordDirectory", (QString, "recordDirectory", Always))
// Sources
OBS_REQUEST1(getSourceActive, "GetSourceActive", (QString, "sourceName", Always))
OBS_REQUEST5(getSourceScreenshot, "GetSourceScreenshot", (QString, "sourceName", Always), (QString, "imageFormat", Always),
             (int, "imageWidth", NotNegative), (int, "imageHeight", NotNegative),
             (int, "imageCompressionQuality", NotNegative))
OBS_REQUEST6(saveSourceScreenshot, "SaveSourceScreenshot", (const QString &, "sourceName", Always),
             (const QString &, "imageFormat", Always), (const QString &, "imageFilePath", Always),
             (int, "imageWidth", NotMinusOne), (int, "imageHeight", NotMinusOne),
             (int, "imageCompressionQuality", NotMinusOne))
// Scenes
OBS_REQUEST0(getSceneList, "GetSceneList")
OBS_REQUEST0(getGroupList, "GetGroupList")
OBS_REQUEST0(getCurrentProgramScene, "GetCurrentProgramScene")
OBS_REQUEST1(setCurrentProgramScene, "SetCurrentProgramScene", (const QString &, "sceneName", Always))
OBS_REQUEST0(getCurrentPreviewScene, "GetCurrentPreviewScene")
OBS_REQUEST1(setCurrentPreviewScene, "SetCurrentPreviewScene", (const QString &, "sceneName", Always))
OBS_REQUEST1(createScene, "CreateScene", (const QString &, "sceneName", Always))
OBS_REQUEST1(removeScene, "RemoveScene", (const QString &, "sceneName", Always))
OBS_REQUEST2(setSceneName, "SetSceneName", (const QString &, "sceneName", Always), (const QString &, "newSceneName", Always))
OBS_REQUEST1(getSceneSceneTransitionOverride, "GetSceneSceneTransitionOverride", (QString, "sceneName", Always))
OBS_REQUEST3(setSceneSceneTransitionOverride, "SetSceneSceneTransitionOverride", (QString, "sceneName", Always),
             (QString, "transitionName", Always), (int, "transitionDuration", NotNegative))
// Inputs
OBS_REQUEST1(getInputList, "GetInputList", (const QString &, "inputKind", NotEmpty))
OBS_REQUEST1(getInputKindList, "GetInputKindList", (bool, "unversioned", OnlyTrue))
OBS_REQUEST0(getSpecialInputs, "GetSpecialInputs")
OBS_REQUEST5(createInput, "CreateInput", (QString, "sceneName", Always), (QString, "inputName", Always),
             (QString, "inputKind", Always), (QJsonObject, "inputSettings", NotEmpty), (bool, "sceneItemEnabled", Always))
OBS_REQUEST1(removeInput, "RemoveInput", (const QString &, "inputName", Always))
OBS_REQUEST2(setInputName, "SetInputName", (const QString &, "inputName", Always), (const QString &, "newInputName", Always))
OBS_REQUEST1(getInputDefaultSettings, "GetInputDefaultSettings", (QString, "inputKind", Always))
OBS_REQUEST1(getInputSettings, "GetInputSettings", (QString, "inputName", Always))
OBS_REQUEST3(setInputSettings, "SetInputSettings", (QString, "inputName", Always), (QJsonObject, "inputSettings", Always),
             (bool, "overlay", Always))
OBS_REQUEST1(getInputMute, "GetInputMute", (const QString &, "inputName", Always))
OBS_REQUEST2(setInputMute, "SetInputMute", (const QString &, "inputName", Always), (bool, "inputMuted", Always))
OBS_REQUEST1(toggleInputMute, "ToggleInputMute", (const QString &, "inputName", Always))
OBS_REQUEST1(getInputVolume, "GetInputVolume", (const QString &, "inputName", Always))
OBS_REQUEST1(getInputAudioBalance, "GetInputAudioBalance", (QString, "inputName", Always))
OBS_REQUEST2(setInputAudioBalance, "SetInputAudioBalance", (QString, "inputName", Always),
             (double, "inputAudioBalance", Always))
OBS_REQUEST1(getInputAudioSyncOffset, "GetInputAudioSyncOffset", (QString, "inputName", Always))
OBS_REQUEST2(setInputAudioSyncOffset, "SetInputAudioSyncOffset", (QString, "inputName", Always),
             (int, "inputAudioSyncOffset", Always))
OBS_REQUEST1(getInputAudioMonitorType, "GetInputAudioMonitorType", (QString, "inputName", Always))
OBS_REQUEST2(setInputAudioMonitorType, "SetInputAudioMonitorType", (QString, "inputName", Always),
             (QString, "monitorType", Always))
OBS_REQUEST1(getInputAudioTracks, "GetInputAudioTracks", (QString, "inputName", Always))
OBS_REQUEST2(setInputAudioTracks, "SetInputAudioTracks", (QString, "inputName", Always),
             (QJsonObject, "inputAudioTracks", Always))
OBS_REQUEST2(getInputPropertiesListPropertyItems, "GetInputPropertiesListPropertyItems", (QString, "inputName", Always),
             (QString, "propertyName", Always))
OBS_REQUEST2(pressInputPropertiesButton, "PressInputPropertiesButton", (QString, "inputName", Always),
             (QString, "propertyName", Always))
// Transitions
OBS_REQUEST0(getTransitionKindList, "GetTransitionKindList")
OBS_REQUEST0(getSceneTransitionList, "GetSceneTransitionList")
OBS_REQUEST0(getCurrentSceneTransition, "GetCurrentSceneTransition")
OBS_REQUEST1(setCurrentSceneTransition, "SetCurrentSceneTransition", (const QString &, "transitionName", Always))
OBS_REQUEST1(setCurrentSceneTransitionDuration, "SetCurrentSceneTransitionDuration", (int, "transitionDuration", Always))
OBS_REQUEST2(setCurrentSceneTransitionSettings, "SetCurrentSceneTransitionSettings",
             (QJsonObject, "transitionSettings", Always), (bool, "overlay", Always))
OBS_REQUEST0(getCurrentSceneTransitionCursor, "GetCurrentSceneTransitionCursor")
OBS_REQUEST0(triggerStudioModeTransition, "TriggerStudioModeTransition")
OBS_REQUEST2(setTBarPosition, "SetTBarPosition", (double, "position", UnitRange), (bool, "release", Always))
// Filters
OBS_REQUEST1(getSourceFilterList, "GetSourceFilterList", (QString, "sourceName", Always))
OBS_REQUEST1(getSourceFilterDefaultSettings, "GetSourceFilterDefaultSettings", (QString, "filterKind", Always))
OBS_REQUEST4(createSourceFilter, "CreateSourceFilter", (QString, "sourceName", Always), (QString, "filterName", Always),
             (QString, "filterKind", Always), (QJsonObject, "filterSettings", Always))
OBS_REQUEST2(removeSourceFilter, "RemoveSourceFilter", (QString, "sourceName", Always), (QString, "filterName", Always))
OBS_REQUEST3(setSourceFilterName, "SetSourceFilterName", (QString, "sourceName", Always), (QString, "filterName", Always),
             (QString, "newFilterName", Always))
OBS_REQUEST2(getSourceFilter, "GetSourceFilter", (QString, "sourceName", Always), (QString, "filterName", Always))
OBS_REQUEST3(setSourceFilterIndex, "SetSourceFilterIndex", (QString, "sourceName", Always), (QString, "filterName", Always),
             (int, "filterIndex", Always))
OBS_REQUEST4(setSourceFilterSettings, "SetSourceFilterSettings", (QString, "sourceName", Always),
             (QString, "filterName", Always), (QJsonObject, "filterSettings", Always), (bool, "overlay", Always))
OBS_REQUEST3(setSourceFilterEnabled, "SetSourceFilterEnabled", (QString, "sourceName", Always),
             (QString, "filterName", Always), (bool, "filterEnabled", Always))
// Scene items
OBS_REQUEST1(getSceneItemList, "GetSceneItemList", (const QString &, "sceneName", Always))
OBS_REQUEST1(getGroupSceneItemList, "GetGroupSceneItemList", (const QString &, "sceneName", Always))
OBS_REQUEST3(getSceneItemId, "GetSceneItemId", (const QString &, "sceneName", Always), (const QString &, "sourceName", Always),
             (int, "searchOffset", Always))
OBS_REQUEST3(createSceneItem, "CreateSceneItem", (const QString &, "sceneName", Always),
             (const QString &, "sourceName", Always), (bool, "sceneItemEnabled", Always))
OBS_REQUEST2(removeSceneItem, "RemoveSceneItem", (const QString &, "sceneName", Always), (int, "sceneItemId", Always))
OBS_REQUEST3(duplicateSceneItem, "DuplicateSceneItem", (const QString &, "sceneName", Always), (int, "sceneItemId", Always),
             (const QString &, "destinationSceneName", Always))
OBS_REQUEST2(getSceneItemTransform, "GetSceneItemTransform", (QString, "sceneName", Always), (int, "sceneItemId", Always))
OBS_REQUEST3(setSceneItemTransform, "SetSceneItemTransform", (QString, "sceneName", Always), (int, "sceneItemId", Always),
             (QJsonObject, "sceneItemTransform", Always))
OBS_REQUEST2(getSceneItemEnabled, "GetSceneItemEnabled", (const QString &, "sceneName", Always),
             (int, "sceneItemId", Always))
OBS_REQUEST3(setSceneItemEnabled, "SetSceneItemEnabled", (const QString &, "sceneName", Always),
             (int, "sceneItemId", Always), (bool, "sceneItemEnabled", Always))
OBS_REQUEST2(getSceneItemLocked, "GetSceneItemLocked", (QString, "sceneName", Always), (int, "sceneItemId", Always))
OBS_REQUEST3(setSceneItemLocked, "SetSceneItemLocked", (QString, "sceneName", Always), (int, "sceneItemId", Always),
             (bool, "sceneItemLocked", Always))
OBS_REQUEST2(getSceneItemIndex, "GetSceneItemIndex", (QString, "sceneName", Always), (int, "sceneItemId", Always))
OBS_REQUEST3(setSceneItemIndex, "SetSceneItemIndex", (QString, "sceneName", Always), (int, "sceneItemId", Always),
             (int, "sceneItemIndex", Always))
OBS_REQUEST2(getSceneItemBlendMode, "GetSceneItemBlendMode", (QString, "sceneName", Always), (int, "sceneItemId", Always))
OBS_REQUEST3(setSceneItemBlendMode, "SetSceneItemBlendMode", (QString, "sceneName", Always), (int, "sceneItemId", Always),
             (QString, "sceneItemBlendMode", Always))
// Outputs
OBS_REQUEST0(getVirtualCamStatus, "GetVirtualCamStatus")
OBS_REQUEST0(toggleVirtualCam, "ToggleVirtualCam")
OBS_REQUEST0(startVirtualCam, "StartVirtualCam")
OBS_REQUEST0(stopVirtualCam, "StopVirtualCam")
OBS_REQUEST0(getReplayBufferStatus, "GetReplayBufferStatus")
OBS_REQUEST0(toggleReplayBuffer, "ToggleReplayBuffer")
OBS_REQUEST0(startReplayBuffer, "StartReplayBuffer")
OBS_REQUEST0(stopReplayBuffer, "StopReplayBuffer")
OBS_REQUEST0(saveReplayBuffer, "SaveReplayBuffer")
OBS_REQUEST0(getLastReplayBufferReplay, "GetLastReplayBufferReplay")
OBS_REQUEST0(getOutputList, "GetOutputList")
OBS_REQUEST1(getOutputStatus, "GetOutputStatus", (const QString &, "outputName", Always))
OBS_REQUEST1(toggleOutput, "ToggleOutput", (const QString &, "outputName", Always))
OBS_REQUEST1(startOutput, "StartOutput", (const QString &, "outputName", Always))
OBS_REQUEST1(stopOutput, "StopOutput", (const QString &, "outputName", Always))
OBS_REQUEST1(getOutputSettings, "GetOutputSettings", (const QString &, "outputName", Always))
OBS_REQUEST2(setOutputSettings, "SetOutputSettings", (const QString &, "outputName", Always),
             (const QJsonObject &, "outputSettings", Always))
// Stream
OBS_REQUEST0(getStreamStatus, "GetStreamStatus")
OBS_REQUEST0(toggleStream, "ToggleStream")
OBS_REQUEST0(startStream, "StartStream")
OBS_REQUEST0(stopStream, "StopStream")
OBS_REQUEST0(sendStreamCaption, "SendStreamCaption")
// Record
OBS_REQUEST0(getRecordStatus, "GetRecordStatus")
OBS_REQUEST0(toggleRecord, "ToggleRecord")
OBS_REQUEST0(startRecord, "StartRecord")
OBS_REQUEST0(stopRecord, "StopRecord")
OBS_REQUEST0(toggleRecordPause, "ToggleRecordPause")
OBS_REQUEST0(pauseRecord, "PauseRecord")
OBS_REQUEST0(resumeRecord, "ResumeRecord")
// Media inputs
OBS_REQUEST1(getMediaInputStatus, "GetMediaInputStatus", (QString, "inputName", Always))
OBS_REQUEST2(setMediaInputCursor, "SetMediaInputCursor", (QString, "inputName", Always), (int, "mediaCursor", Always))
OBS_REQUEST2(offsetMediaInputCursor, "OffsetMediaInputCursor", (QString, "inputName", Always),
             (int, "mediaCursorOffset", Always))
OBS_REQUEST2(triggerMediaInputAction, "TriggerMediaInputAction", (QString, "inputName", Always),
             (QString, "mediaAction", Always))
// User interface
OBS_REQUEST0(getStudioModeEnabled, "GetStudioModeEnabled")
OBS_REQUEST1(setStudioModeEnabled, "SetStudioModeEnabled", (bool, "studioModeEnabled", Always))
OBS_REQUEST1(openInputPropertiesDialog, "OpenInputPropertiesDialog", (QString, "inputName", Always))
OBS_REQUEST1(openInputFiltersDialog, "OpenInputFiltersDialog", (QString, "inputName", Always))
OBS_REQUEST1(openInputInteractDialog, "OpenInputInteractDialog", (QString, "inputName", Always))
OBS_REQUEST0(getMonitorList, "GetMonitorList")
OBS_REQUEST3(openVideoMixProjector, "OpenVideoMixProjector", (QString, "videoMixType", Always),
             (QString, "projectorGeometry", Always), (int, "monitorIndex", Always))
OBS_REQUEST3(openSourceProjector, "OpenSourceProjector", (QString, "sourceName", Always),
             (QString, "projectorGeometry", Always), (int, "monitorIndex", Always))
