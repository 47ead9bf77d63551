/*
 * Turns a saves notice and a tongue into the sentence the player reads, by looking it up in a
 * fixed table. The front end takes the tongue from the stored setting and passes it in with the
 * notice.
 */
#include "app/window/saves_notices.h"

#include "flow/vocabulary.h"

namespace dv::frontend {
namespace {

using lang::Caption;
using lang::Tongue;

struct NoticeCaption {
  SavesNotice notice;
  Caption caption;
};

// Turkish comes first in each pair; both are plain strings, so a swapped pair still compiles but
// shows the wrong language.
constexpr NoticeCaption kNotices[] = {
    {SavesNotice::DiskFull,
     {"Kaydetme başarısız: disk dolu; ilerlemeniz oyun açık kaldıkça korunuyor",
      "Saving failed: the disk is full; your progress is kept while the game runs"}},
    {SavesNotice::WriteFailed,
     {"Kaydetme başarısız: kayıtlar yazılamıyor; ilerlemeniz oyun açık kaldıkça korunuyor",
      "Saving failed: the saves cannot be written; your progress is kept while the game runs"}},
    {SavesNotice::NotWritable,
     {"Kayıtlar yüklendi ama buraya yazılamıyor; değişiklikler saklanmayacak",
      "The saves are loaded but cannot be written here; changes will not be kept"}},
    {SavesNotice::Unread,
     {"Kayıtlar okunamadı; oyun onlarsız sürüyor ve değişiklikler saklanmayacak",
      "The saves could not be read; the game goes on without them and changes will not be kept"}},
    {SavesNotice::HeldElsewhere,
     {"Oyunun başka bir kopyası bu kayıtları kullanıyor; bu pencerede yapılan değişiklikler "
      "saklanmayacak",
      "Another copy of the game is using these saves; changes made in this window will not be "
      "kept"}},
};

}  // namespace

std::string_view savesNoticeText(SavesNotice notice, Tongue tongue) {
  for (const NoticeCaption& n : kNotices)
    if (n.notice == notice) return n.caption.in(tongue);
  // A notice with no row above gives empty text, so a new SavesNotice value needs its own row.
  return {};
}

Tongue chosenTongue() {
  // Read afresh on each call, so a changed setting reaches the next text asked for; any value but
  // Turkish gives English.
  return settings().getInt(flow::keys::dilSec.name) == flow::dilsec::Turkish ? Tongue::Turkish
                                                                             : Tongue::English;
}

}  // namespace dv::frontend
