import { useState } from "react";
import type { MessageDetail } from "../../core/contract/index.js";
import { useMailStore } from "../../core/stores/index.js";
import { useRead } from "../../shell/useRead.js";
import { useWrite } from "../../shell/useWrite.js";
import { InvitationCard } from "../invitation/InvitationCard.js";
import type { BodyMenuHandler } from "./MailHtmlFrame.js";
import { MessageBody } from "./MessageBody.js";
import { MessageHeader } from "./MessageHeader.js";
import { hasInvitation, offeredMatches } from "./messageParts.js";
import { LinkedCard, MatchCard, RemoteNotice } from "./ReferenceCards.js";

interface OpenMessageProps {
  message: MessageDetail;
  hasListedAttachments: boolean;
  onOpenReference: (referenceId: string) => void;
  onMenu: BodyMenuHandler;
}

/**
 * The parts of the reader that belong to one message; the reader makes a new one for each
 * message id, so the dismissed notice, the matches and link busy start afresh. Either answer
 * to the remote-content notice lets this showing's images through.
 */
export function OpenMessage({ message, hasListedAttachments, onOpenReference, onMenu }: OpenMessageProps) {
  const matches = useRead((api) => api.referenceMatches(message.id), [message.id]).data ?? null;
  const [imagesShown, setImagesShown] = useState(false);
  // Failures of these go to the window's notices.
  const linking = useWrite();
  const allowing = useWrite();
  const id = message.id;

  const reload = () => useMailStore.getState().reloadMessage(id);
  const offered = offeredMatches(matches, message.referenceId);

  const link = (referenceId: string) =>
    linking.run(
      true,
      async (api) => {
        await api.linkEmails(referenceId, [id]);
        await reload();
      },
      { notice: true },
    );

  const unlink = (referenceId: string) =>
    linking.run(
      true,
      async (api) => {
        await api.unlinkEmail(referenceId, id, null);
        await reload();
      },
      { notice: true },
    );

  const allowSender = () => {
    const address = message.fromAddress;
    if (address) void allowing.run(true, (api) => api.allowRemoteContent(address), { notice: true });
    setImagesShown(true);
  };

  const { referenceId } = message;
  return (
    <>
      <MessageHeader message={message} onOpenReference={onOpenReference} />
      {offered.length > 0 && <MatchCard matches={offered} busy={linking.running !== null} onLink={(match) => void link(match.referenceId)} />}
      {referenceId && <LinkedCard title={message.referenceTitle} onUnlink={() => void unlink(referenceId)} />}
      {message.remoteContentBlocked && !imagesShown && (
        <RemoteNotice count={message.trackersBlocked} onShowOnce={() => setImagesShown(true)} onAllow={allowSender} />
      )}
      <MessageBody
        message={message}
        hasListedAttachments={hasListedAttachments}
        remoteImages={!message.remoteContentBlocked || imagesShown}
        onMenu={onMenu}
      />
      {hasInvitation(message.attachments) && <InvitationCard messageId={id} />}
    </>
  );
}
