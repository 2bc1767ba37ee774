// The Ask assistant: questions about the workspace's own mail, answered with their sources.
export { AskAnswerCard } from "./AskAnswerCard.js";
export { AskPeluView } from "./AskPeluView.js";
