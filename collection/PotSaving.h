#pragma once
// Saving the pot just made, step by step: a name nothing holds yet, the colour text read from the
// material, the record appended to the collection once its shape and picture are on disk, and
// what the player and the log are told when a step fails. GameController runs the steps.
#include <functional>
#include <optional>
#include <string>

#include "collection/PotSpecs.h"
#include "platform/math/Math.h"
#include "platform/render/Material.h"

namespace Cobalune::Pottery::PotSaving {

// "pot_" + a drawn identifier that no record, mesh file or picture holds yet (drawn again while
// one does); none after `draws` draws.
std::optional<std::string> UnusedPotName(const std::function<std::string()>& draw, int draws);

// The colour of a material's "_Diffusecolor" as "RRGGBB" (halves to even, clamped).
std::string ColorText(const plat::Color& c);

// Names the record and takes its colour from the pot's material (white without one).
void Label(PotSpecs& record, const std::string& name, const plat::Material* material);

// Appends the record to the collection file (a new collection when there is none or it cannot
// be read). False, with the reason in `error`, when the file was not written.
bool AppendToCollection(PotSpecs record, std::string* error);

// A save that wrote the shape and the picture but not the record leaves them to no record; the
// retry draws a new name, so they would only fill the folder.
void ForgetUnkeptFiles(const std::string& name);

// The system's reason at the end of a file error ("cannot create PATH: No space left on
// device" gives "No space left on device"), for the player; the whole text goes to the log.
std::string SystemWords(const std::string& error);

// Writes the whole failure to the log and tells the player the system's words for it.
void ReportFailure(const std::string& what, const std::string& error);

}  // namespace Cobalune::Pottery::PotSaving
