// The identifier texts: class name, "::", attribute name.
#include <kytconn/KytAPIHostIds.h>

// Defines the identifier texts under which the host objects report changes of their attributes.
// The arrays hold constant text with static storage, so their addresses can be taken during static
// initialization in other sources, as the message list does for its class description and its
// public ID constants, and they stay valid until the program ends. A text reaches observers as the
// ID of a notification event. The names on the left carry a short prefix for the class, while the
// text spells the class out.
const char KytAPIHostIds::serverReady[] = "KytAPIServer::readyId";
const char KytAPIHostIds::serverTimeout[] = "KytAPIServer::timeout";
const char KytAPIHostIds::serverTablesName[] = "KytAPIServer::tablesName";
const char KytAPIHostIds::serverTablesSignature[] = "KytAPIServer::tablesSignature";
const char KytAPIHostIds::serverType[] = "KytAPIServer::type";
const char KytAPIHostIds::serverAttached[] = "KytAPIServer::attached";
const char KytAPIHostIds::serverDone[] = "KytAPIServer::done";

const char KytAPIHostIds::userReady[] = "KytAPIUser::readyId";
const char KytAPIHostIds::userName[] = "KytAPIUser::name";
const char KytAPIHostIds::userLanguage[] = "KytAPIUser::language";
const char KytAPIHostIds::userOrigin[] = "KytAPIUser::origin";
const char KytAPIHostIds::userMessageTypes[] = "KytAPIUser::messageTypes";
const char KytAPIHostIds::userFunctions[] = "KytAPIUser::functions";
const char KytAPIHostIds::userRetrieved[] = "KytAPIUser::retrieved";
const char KytAPIHostIds::userPrintQueues[] = "KytAPIUser::printQueues";
const char KytAPIHostIds::userMoveToQueues[] = "KytAPIUser::moveToQueues";

const char KytAPIHostIds::userExitReady[] = "KytAPIUserExit::readyId";
const char KytAPIHostIds::userExitId[] = "KytAPIUserExit::id";
const char KytAPIHostIds::userExitUserLib[] = "KytAPIUserExit::userLib";
const char KytAPIHostIds::userExitInputData[] = "KytAPIUserExit::inputData";
const char KytAPIHostIds::userExitOutputData[] = "KytAPIUserExit::outputData";
const char KytAPIHostIds::userExitExecuted[] = "KytAPIUserExit::executed";

// Goes into the class description of the message list, from which the host object constructor
// passes it on to HKzPart.
const char KytAPIHostIds::messageListReady[] = "KytAPIMessageList::readyId";
const char KytAPIHostIds::messageListFunctions[] = "KytAPIMessageList::functions";
const char KytAPIHostIds::messageListMode[] = "KytAPIMessageList::mode";
const char KytAPIHostIds::messageListSort[] = "KytAPIMessageList::sort";
const char KytAPIHostIds::messageListKeys[] = "KytAPIMessageList::keys";
const char KytAPIHostIds::messageListMaxNumber[] = "KytAPIMessageList::maxNumber";
// Stored under this ID by three handlers: the replies to GETMESSAGELIST and CONTINUEMESSAGELIST
// set a new count, and the release sets it back to 0.
const char KytAPIHostIds::messageListFoundNumber[] = "KytAPIMessageList::foundNumber";
// The five header IDs are picked by position when the GETMESSAGELIST reply is read: title 1 goes
// with header1 and title 5 with header5.
const char KytAPIHostIds::messageListHeader1[] = "KytAPIMessageList::header1";
const char KytAPIHostIds::messageListHeader2[] = "KytAPIMessageList::header2";
const char KytAPIHostIds::messageListHeader3[] = "KytAPIMessageList::header3";
const char KytAPIHostIds::messageListHeader4[] = "KytAPIMessageList::header4";
const char KytAPIHostIds::messageListHeader5[] = "KytAPIMessageList::header5";
const char KytAPIHostIds::messageListMessages[] = "KytAPIMessageList::messages";
// The reply to a continuation stores 1 under this ID, a release stores 0.
const char KytAPIHostIds::messageListRetrieved[] = "KytAPIMessageList::retrieved";
// Shares one field with the released ID below: a change to a nonzero value is announced as
// initiated, a change to 0 as released. An observer that follows the whole life of a list
// therefore has to watch both.
const char KytAPIHostIds::messageListInitiated[] = "KytAPIMessageList::initiated";
const char KytAPIHostIds::messageListReleased[] = "KytAPIMessageList::released";

const char KytAPIHostIds::templateListReady[] = "KytAPITemplateList::readyId";
const char KytAPIHostIds::templateListServer[] = "KytAPITemplateList::server";
const char KytAPIHostIds::templateListFunctionId[] = "KytAPITemplateList::functionId";
const char KytAPIHostIds::templateListRetrieved[] = "KytAPITemplateList::retrieved";
const char KytAPIHostIds::templateListTemplates[] = "KytAPITemplateList::templates";

// The prefix here is shorter than the class in the text: "queueing" stands before attributes of
// KytAPIMessageQueueing.
const char KytAPIHostIds::queueingReady[] = "KytAPIMessageQueueing::readyId";
const char KytAPIHostIds::queueingFunctionId[] = "KytAPIMessageQueueing::functionId";
const char KytAPIHostIds::queueingMessageId[] = "KytAPIMessageQueueing::messageId";
const char KytAPIHostIds::queueingLockOption[] = "KytAPIMessageQueueing::lockOption";
const char KytAPIHostIds::queueingMessage[] = "KytAPIMessageQueueing::message";
const char KytAPIHostIds::queueingTargets[] = "KytAPIMessageQueueing::targets";
const char KytAPIHostIds::queueingDone[] = "KytAPIMessageQueueing::done";
const char KytAPIHostIds::queueingAuditInfo[] = "KytAPIMessageQueueing::auditInfo";
const char KytAPIHostIds::queueingServerResult[] = "KytAPIMessageQueueing::serverResult";

const char KytAPIHostIds::templateReady[] = "KytAPITemplate::readyId";
const char KytAPIHostIds::templateLockOption[] = "KytAPITemplate::lockOption";
const char KytAPIHostIds::templateFunctionId[] = "KytAPITemplate::functionId";
const char KytAPIHostIds::templateTemplateId[] = "KytAPITemplate::templateId";
const char KytAPIHostIds::templateMessage[] = "KytAPITemplate::message";
const char KytAPIHostIds::templateInfo[] = "KytAPITemplate::info";
const char KytAPIHostIds::templateDone[] = "KytAPITemplate::done";
