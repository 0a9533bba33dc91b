/*
 * Finds the catalogue design a pot's record refers to and sets up a material from the two: the
 * main texture comes from the design, while tiling, finish, normal map and colour come from the
 * record.
 */
#include "collection/PotStyle.h"

namespace Cobalune::Pottery {

const PotSpecs* DesignOf(const std::vector<PotteryDataContainer>& catalogue, const PotSpecs& record) {
  if (record.category < 0 || size_t(record.category) >= catalogue.size()) return nullptr;
  const std::vector<PotSpecs>& family = catalogue[size_t(record.category)].PotsTexture;
  // The default Id of -1 ends here as null; a family of 10 accepts 0 to 9.
  if (record.Id < 0 || size_t(record.Id) >= family.size()) return nullptr;
  return &family[size_t(record.Id)];
}

void ApplySurfaceFinish(plat::Material& m, const PotSpecs& record, const PotSpecs& design) {
  m.SetTexture("_MainTex", design.potTexture);
  const plat::Vector2 tiles{float(record.potXTiles), float(record.potYTiles)};
  m.SetTextureScale("_MainTex", tiles);
  m.SetTextureScale("_BumpMap", tiles);
  m.SetFloat("_SpecIntensity", record.glow ? 0.23f : 0.0f);
  m.SetFloat("_Glossiness", record.glow ? 0.78f : 0.0f);
  // Written in both cases, so a reused material drops the previous pot's map.
  m.SetTexture("_BumpMap", record.isNormalActive ? record.potNomalTexture : nullptr);
  m.SetFloat("_NormalIntensity", record.isNormalActive ? 0.3f : 0.0f);
}

void ApplyPotStyle(plat::Material& m, const PotSpecs& record, const PotSpecs& design) {
  ApplySurfaceFinish(m, record, design);
  // Colour text that does not parse gives white.
  m.SetColor("_Diffusecolor", plat::ParseHtmlColor("#" + record.color).value_or(plat::Color::White()));
}

}  // namespace Cobalune::Pottery
