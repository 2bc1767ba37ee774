import type { Attachment, MessageDetail, ReferenceMatches, SendAttachment } from "../../core/contract/index.js";
import type { ComposePrefill } from "../../core/stores/index.js";
import { htmlToText } from "../compose/messageBodies.js";
import { replySubject } from "./replySubject.js";

type Message = Pick<
  MessageDetail,
  "id" | "mailboxId" | "mailboxAddress" | "fromAddress" | "subject" | "toAddresses" | "ccAddresses" | "bodyText" | "bodyHtml"
>;

/** The attachments shown in the bar: those not drawn inside the body. */
export const listedAttachments = (attachments: Attachment[]) => attachments.filter((a) => !a.isInline);

/** A calendar part among all attachments, inline ones included. */
export const hasInvitation = (attachments: Attachment[]) =>
  attachments.some(
    (a) => a.mimeType.toLowerCase().startsWith("text/calendar") || a.filename.toLowerCase().endsWith(".ics"),
  );

/** The matches worth offering: above the proposal threshold and not the message's own reference. */
export function offeredMatches(answer: ReferenceMatches | null, ownReferenceId: string | null) {
  if (!answer) return [];
  return answer.matches.filter(
    (match) => match.confidence >= answer.thresholds.propose && match.referenceId !== ownReferenceId,
  );
}

export function replyPrefill(message: Message): ComposePrefill {
  return {
    to: message.fromAddress ? [message.fromAddress] : [],
    subject: replySubject(message.subject),
    inReplyToEmailId: message.id,
    mailboxId: message.mailboxId,
  };
}

/** A reply to the sender with every other recipient in cc, the shared mailbox itself left out. */
export function replyAllPrefill(message: Message): ComposePrefill {
  const own = message.mailboxAddress.toLowerCase();
  const cc = [...message.toAddresses, ...message.ccAddresses].filter((address) => address.toLowerCase() !== own);
  return { ...replyPrefill(message), cc };
}

/** A forward carries the text body (made from the HTML body when there is no text one) and the files it was given. */
export function forwardPrefill(message: Message, attachments: SendAttachment[] = []): ComposePrefill {
  const bodyText = message.bodyText || (message.bodyHtml ? htmlToText(message.bodyHtml) : "");
  return { subject: `Fwd: ${message.subject}`, bodyText, mailboxId: message.mailboxId, attachments };
}
