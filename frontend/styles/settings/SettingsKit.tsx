import type { ReactNode, Ref } from "react";
import { Icon } from "../icons/Icon";
import type { IconName } from "../icons/iconSet";

// Presentational pieces shared by the settings, account and Business pages. They hold
// no state: they draw their inputs and report clicks and changes to the caller.

export type SettingsTone = "neutral" | "ok" | "warn" | "bad" | "accent" | "ai";

const toneClass = (tone: SettingsTone) => `tone-${tone}`;
const classes = (...names: (string | false | undefined)[]) => names.filter(Boolean).join(" ");
const clampPercent = (percent: number) => Math.min(100, Math.max(0, percent));

export function SettingsPageHead(props: { icon?: IconName; title: ReactNode; sub?: ReactNode; actions?: ReactNode }) {
  return (
    <header className="set-head">
      {props.icon && (
        <div className="set-head-mark">
          <Icon name={props.icon} size={18} />
        </div>
      )}
      <div className="set-head-text">
        <h1>{props.title}</h1>
        {props.sub && <p className="muted small">{props.sub}</p>}
      </div>
      {props.actions && <div className="set-head-actions">{props.actions}</div>}
    </header>
  );
}

export function SettingsDetailHead({
  onBack,
  parent,
  title,
  sub,
  actions,
  headingRef,
}: {
  onBack: () => void;
  parent: ReactNode;
  title: ReactNode;
  sub?: ReactNode;
  actions?: ReactNode;
  /** The ref of the page's heading, for a page that takes the focus as it opens. */
  headingRef?: Ref<HTMLHeadingElement>;
}) {
  return (
    <header className="set-detail-head">
      <button type="button" className="set-back" onClick={onBack}>
        <Icon name="chevronLeft" size={14} />
        {parent}
      </button>
      <div className="set-detail-title">
        <h1 ref={headingRef}>{title}</h1>
        {actions && <div className="set-head-actions">{actions}</div>}
      </div>
      {sub && <p className="muted small">{sub}</p>}
    </header>
  );
}

export function SettingsTiles({ children }: { children?: ReactNode }) {
  return <div className="set-tiles">{children}</div>;
}

export function SettingsTile({
  value,
  label,
  hint,
  icon,
  tone = "neutral",
  onClick,
}: {
  value: ReactNode;
  label: ReactNode;
  hint?: ReactNode;
  icon?: IconName;
  tone?: SettingsTone;
  onClick?: () => void;
}) {
  const content = (
    <>
      {icon && (
        <span className="set-tile-icon">
          <Icon name={icon} size={14} />
        </span>
      )}
      <strong>{value}</strong>
      <span className="set-tile-label">{label}</span>
      {hint && <span className="set-tile-hint">{hint}</span>}
    </>
  );
  return onClick ? (
    <button type="button" className={classes("set-tile", toneClass(tone), "is-link")} onClick={onClick}>
      {content}
    </button>
  ) : (
    <div className={classes("set-tile", toneClass(tone))}>{content}</div>
  );
}

export function SettingsPanel(props: {
  title: ReactNode;
  blurb?: ReactNode;
  icon?: IconName;
  badge?: ReactNode;
  action?: ReactNode;
  wide?: boolean;
  children?: ReactNode;
}) {
  return (
    <section className={classes("set-panel", props.wide && "is-wide")}>
      <header>
        {props.icon && (
          <span className="set-panel-icon">
            <Icon name={props.icon} size={15} />
          </span>
        )}
        <div className="set-panel-title">
          <h2>
            {props.title}
            {props.badge}
          </h2>
          {props.blurb && <p className="muted small">{props.blurb}</p>}
        </div>
        {props.action && <div className="set-panel-action">{props.action}</div>}
      </header>
      <div className="set-panel-body">{props.children}</div>
    </section>
  );
}

export function SettingsCardGrid({ min = 260, children }: { min?: number; children?: ReactNode }) {
  return (
    <div className="set-card-grid" style={{ gridTemplateColumns: `repeat(auto-fill, minmax(${min}px, 1fr))` }}>
      {children}
    </div>
  );
}

export function SettingsBadge({ tone = "neutral", children }: { tone?: SettingsTone; children?: ReactNode }) {
  return <span className={classes("set-badge", toneClass(tone))}>{children}</span>;
}

export function SettingsDot({ tone = "neutral" }: { tone?: SettingsTone }) {
  return <span className={classes("set-dot", toneClass(tone))} aria-hidden="true" />;
}

/** A short state line with its dot, such as "has not signed in". */
export function SettingsFlag({ tone, children }: { tone: SettingsTone; children?: ReactNode }) {
  return (
    <span className={classes("set-flag", toneClass(tone))}>
      <SettingsDot tone={tone} />
      {children}
    </span>
  );
}

export interface MeterSegment {
  percent: number;
  tone: SettingsTone;
  label: string;
}

function meterTone(percent: number): SettingsTone {
  if (percent >= 90) return "bad";
  if (percent >= 75) return "warn";
  return "accent";
}

export function SettingsMeter({
  percent = 0,
  tone,
  label,
  right,
  segments,
}: {
  percent?: number;
  tone?: SettingsTone;
  label?: ReactNode;
  right?: ReactNode;
  segments?: readonly MeterSegment[];
}) {
  const fill = (width: number, fillTone: SettingsTone, key?: number, title?: string) => (
    <div
      key={key}
      className={classes("set-meter-fill", toneClass(fillTone))}
      style={{ width: `${clampPercent(width)}%` }}
      title={title}
    />
  );
  return (
    <div className="set-meter">
      {(label || right) && (
        <div className="set-meter-head">
          <span>{label}</span>
          <span className="muted small">{right}</span>
        </div>
      )}
      <div className="set-meter-track">
        {segments
          ? segments.map((segment, index) => fill(segment.percent, segment.tone, index, segment.label))
          : fill(percent, tone ?? meterTone(percent))}
      </div>
      {segments && (
        <div className="set-meter-key">
          {segments.map((segment, index) => (
            <span key={index}>
              <SettingsDot tone={segment.tone} />
              {segment.label}
            </span>
          ))}
        </div>
      )}
    </div>
  );
}

export function SettingsToggleCard(props: {
  icon?: IconName;
  title: ReactNode;
  body?: ReactNode;
  checked: boolean;
  disabled?: boolean;
  onChange: (checked: boolean) => void;
}) {
  return (
    <label className={classes("set-toggle-card", props.checked && "is-on", props.disabled && "is-locked")}>
      {props.icon && (
        <span className="set-toggle-icon">
          <Icon name={props.icon} size={15} />
        </span>
      )}
      <span className="set-toggle-text">
        <strong>{props.title}</strong>
        {props.body && <span className="muted small">{props.body}</span>}
      </span>
      <span className="set-switch">
        <input
          type="checkbox"
          checked={props.checked}
          disabled={props.disabled}
          onChange={(event) => props.onChange(event.target.checked)}
        />
        <span className="set-switch-track" aria-hidden="true" />
      </span>
    </label>
  );
}

export interface SettingsOption<V extends string> {
  value: V;
  label: ReactNode;
  body?: ReactNode;
  icon?: IconName;
  preview?: ReactNode;
}

export function SettingsOptionCards<V extends string>(props: {
  value: V;
  options: readonly SettingsOption<V>[];
  disabled?: boolean;
  onChange: (value: V) => void;
}) {
  return (
    <div className="set-options">
      {props.options.map((option) => {
        const active = option.value === props.value;
        return (
          <button
            key={option.value}
            type="button"
            className={classes("set-option", active && "is-active")}
            aria-pressed={active}
            disabled={props.disabled}
            onClick={() => props.onChange(option.value)}
          >
            {option.preview && <span className="set-option-preview">{option.preview}</span>}
            <span className="set-option-head">
              {option.icon && <Icon name={option.icon} size={14} />}
              <strong>{option.label}</strong>
              {active && <Icon name="check" size={13} />}
            </span>
            {option.body && <span className="muted small">{option.body}</span>}
          </button>
        );
      })}
    </div>
  );
}

export function SettingsTargetCard(props: {
  icon: IconName;
  title: ReactNode;
  body?: ReactNode;
  meanwhile?: ReactNode;
  tag?: ReactNode;
}) {
  return (
    <article className="set-target">
      <span className="set-target-icon">
        <Icon name={props.icon} size={15} />
      </span>
      <div>
        <h3>{props.title}</h3>
        {props.body && <p className="muted small">{props.body}</p>}
        {props.meanwhile && (
          <p className="muted small set-target-meanwhile">
            <Icon name="info" size={12} /> {props.meanwhile}
          </p>
        )}
      </div>
      {props.tag && <span className="set-target-tag">{props.tag}</span>}
    </article>
  );
}

export function SettingsRow({
  onClick,
  tone,
  children,
}: {
  onClick?: () => void;
  tone?: SettingsTone;
  children?: ReactNode;
}) {
  const className = classes("set-row", tone && toneClass(tone), onClick && "is-link");
  return onClick ? (
    <button type="button" className={className} onClick={onClick}>
      {children}
      <Icon name="chevronRight" size={15} />
    </button>
  ) : (
    <div className={className}>{children}</div>
  );
}
