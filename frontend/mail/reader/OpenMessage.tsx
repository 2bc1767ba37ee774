import { useState } from "react";
import { apiClient } from "../../core/api/index.js";
import type { MessageDetail } from "../../core/contract/index.js";
import { useMailStore } from "../../core/stores/index.js";
import { useRead } from "../../shell/useRead.js";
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
  const matches = useRead(() => apiClient.referenceMatches(message.id), [message.id]).data ?? null;
  const [imagesShown, setImagesShown] = useState(false);
  const [linkBusy, setLinkBusy] = useState(false);
  const id = message.id;

  const reload = () => useMailStore.getState().reloadMessage(id);
  const offered = offeredMatches(matches, message.referenceId);

  const link = async (referenceId: string) => {
    setLinkBusy(true);
    try {
      await apiClient.linkEmails(referenceId, [id]);
      await reload();
    } finally {
      setLinkBusy(false);
    }
  };

  const unlink = async (referenceId: string) => {
    await apiClient.unlinkEmail(referenceId, id, null);
    await reload();
  };

  const allowSender = () => {
    if (message.fromAddress) void apiClient.allowRemoteContent(message.fromAddress);
    setImagesShown(true);
  };

  const { referenceId } = message;
  return (
    <>
      <MessageHeader message={message} onOpenReference={onOpenReference} />
      {offered.length > 0 && <MatchCard matches={offered} busy={linkBusy} onLink={(match) => void link(match.referenceId)} />}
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
